#include "controls/key_tracker.h"

namespace orbalune {

std::optional<KeyCombination> KeyTracker::on_key(std::string_view name, bool pressed,
                                                 std::optional<unsigned> modifiers) {
    if (const unsigned bit = modifier_of(name); bit != 0) {
        modifiers_ = pressed ? (modifiers_ | bit) : (modifiers_ & ~bit);
        return std::nullopt;
    }
    if (modifiers) modifiers_ = *modifiers;
    if (name.empty() || !is_key_name(name)) return std::nullopt;
    if (!pressed) {
        if (auto it = held_.find(name); it != held_.end()) held_.erase(it);
        return std::nullopt;
    }
    if (!held_.emplace(name).second) return std::nullopt;  // auto-repeat
    return KeyCombination{modifiers_, std::string(name)};
}

std::optional<std::string> CombinationCapture::on_key(const std::optional<KeyCombination>& made,
                                                      const KeyTracker& tracker) {
    if (made && !pressed_) pressed_ = made;
    if (pressed_ && tracker.all_released()) return combination_text(*pressed_);
    return std::nullopt;
}

}  // namespace orbalune
