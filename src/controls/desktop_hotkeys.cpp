#include "controls/desktop_hotkeys.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "config/settings_constants.h"

namespace orbalune {
namespace {

// How each action's new combination is told.
struct ActionWords {
    std::string_view action;
    std::string_view words;
};
constexpr std::array<ActionWords, 5> ACTION_WORDS = {{
    {"toggle", "overlays switch with "},
    {"opacity_up", "opacity up is "},
    {"opacity_down", "opacity down is "},
    {"next_profile", "next profile is "},
    {"prev_profile", "previous profile is "},
}};

std::string_view default_of(std::string_view action) {
    for (const auto& binding : DEFAULT_HOTKEYS)
        if (binding.action == action) return binding.combination;
    return {};
}

// "a", "b and c", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace

std::vector<std::string> hotkey_alternatives(std::string_view combination) {
    const auto parsed = parse_combination(combination);
    if (!parsed) return {};
    std::vector<std::string> out;
    const KeyCombination shifted{parsed->modifiers | MODIFIER_SHIFT, parsed->key};
    if (shifted != *parsed) out.push_back(combination_text(shifted));
    if ((parsed->modifiers & MODIFIER_CTRL) != 0 && (parsed->modifiers & MODIFIER_WINDOWS) == 0)
        out.push_back(combination_text({(parsed->modifiers & ~MODIFIER_CTRL) | MODIFIER_WINDOWS, parsed->key}));
    return out;
}

std::vector<HotkeyReplacement> choose_hotkey_replacements(
    const std::vector<std::pair<std::string, std::string>>& stored,
    const std::function<bool(const KeyCombination&)>& taken) {
    std::vector<HotkeyReplacement> out;
    for (const auto& [action, combination] : stored) {
        const std::string_view builtin = default_of(action);
        if (builtin.empty() || combination != builtin) continue;
        const auto parsed = parse_combination(combination);
        if (!parsed || !taken(*parsed)) continue;
        for (const std::string& alternative : hotkey_alternatives(combination)) {
            if (taken(*parse_combination(alternative))) continue;
            out.push_back({action, combination, alternative});
            break;
        }
    }
    return out;
}

std::string display_combination(std::string_view combination) {
    const auto parsed = parse_combination(combination);
    if (!parsed) return std::string(combination);
    std::string text;
    constexpr std::array<std::pair<unsigned, std::string_view>, 4> ORDER = {{
        {MODIFIER_WINDOWS, "Super"}, {MODIFIER_CTRL, "Ctrl"}, {MODIFIER_ALT, "Alt"}, {MODIFIER_SHIFT, "Shift"},
    }};
    for (const auto& [bit, name] : ORDER)
        if ((parsed->modifiers & bit) != 0) text += std::string(name) + "+";
    // Each word of the key name capitalised, "_" read as a space.
    bool word_start = true;
    for (char c : parsed->key) {
        if (c == '_') {
            text += ' ';
            word_start = true;
            continue;
        }
        text += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        word_start = false;
    }
    return text;
}

std::string replacement_message(const std::vector<HotkeyReplacement>& replacements) {
    if (replacements.empty()) return {};
    std::vector<std::string> taken, chosen;
    for (const auto& r : replacements) {
        taken.push_back(display_combination(r.taken));
        const auto words = std::find_if(ACTION_WORDS.begin(), ACTION_WORDS.end(),
                                        [&](const ActionWords& w) { return w.action == r.action; });
        const std::string lead = words != ACTION_WORDS.end() ? std::string(words->words) : r.action + " is ";
        chosen.push_back(lead + display_combination(r.chosen));
    }
    return listed(taken) + (taken.size() == 1 ? " is" : " are") + " used by your desktop: " + listed(chosen);
}

}  // namespace orbalune
