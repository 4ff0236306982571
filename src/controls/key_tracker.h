// Follows the key presses and releases that a key observer reports and
// tells which combination each press makes.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "controls/key_names.h"

namespace orbalune {

class KeyTracker {
public:
    // One key event. `name` is a key or modifier name (empty for a key that
    // has none). `modifiers`, when the system reports them with the event,
    // replaces the tracked modifier state, so a release that was never seen
    // cannot leave a modifier held. Returns the combination that a first
    // press of a named non-modifier key makes with the modifiers held;
    // nothing for releases, modifiers, unnamed keys and auto-repeat.
    std::optional<KeyCombination> on_key(std::string_view name, bool pressed,
                                         std::optional<unsigned> modifiers = std::nullopt);

    // True when no key or modifier is held.
    bool all_released() const { return held_.empty() && modifiers_ == 0; }

private:
    unsigned modifiers_ = 0;
    std::set<std::string, std::less<>> held_;  // non-modifier keys
};

// Waits for one combination to be pressed and released: the first
// combination made while waiting, complete once every key is up again.
// Presses of modifiers alone are not a combination.
class CombinationCapture {
public:
    // Feeds one event (as given to the tracker and what it returned);
    // returns the combination text once complete.
    std::optional<std::string> on_key(const std::optional<KeyCombination>& made,
                                      const KeyTracker& tracker);

private:
    std::optional<KeyCombination> pressed_;
};

}  // namespace orbalune
