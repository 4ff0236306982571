// Default hotkeys that the desktop already holds, and the free combinations
// that take their place at a first start.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/key_names.h"

namespace orbalune {

// One default given up for an alternative; both as stored texts.
struct HotkeyReplacement {
    std::string action;
    std::string taken;
    std::string chosen;
    bool operator==(const HotkeyReplacement&) const = default;
};

// The combinations tried in turn instead of a default that another program
// holds: Shift added, then the Windows (Super) key in place of Ctrl, as in
// ctrl+alt+d -> ctrl+shift+alt+d, alt+windows+d.
std::vector<std::string> hotkey_alternatives(std::string_view combination);

// For each action of `stored` (action id and combination, in stored order)
// whose combination is still its built-in default and is held elsewhere
// (`taken`): the first alternative that is not. An action whose
// alternatives are all held keeps its default; a combination that is not
// its action's default is the user's and never changes.
std::vector<HotkeyReplacement> choose_hotkey_replacements(
    const std::vector<std::pair<std::string, std::string>>& stored,
    const std::function<bool(const KeyCombination&)>& taken);

// A combination as desktops write it: Super, Ctrl, Alt, Shift, then the key
// ("Ctrl+Alt+Shift+D", "Super+Alt+Page Up").
std::string display_combination(std::string_view combination);

// What the user is told, one sentence for all:
// "Ctrl+Alt+D is used by your desktop: overlays switch with Ctrl+Alt+Shift+D".
std::string replacement_message(const std::vector<HotkeyReplacement>& replacements);

}  // namespace orbalune
