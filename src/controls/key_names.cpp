#include "controls/key_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orbalune {
namespace {

struct ModifierName {
    std::string_view name;
    unsigned bit;
};
// Written order first; the aliases after them are only read.
constexpr std::array<ModifierName, 7> MODIFIER_NAMES = {{
    {"ctrl", MODIFIER_CTRL},
    {"shift", MODIFIER_SHIFT},
    {"alt", MODIFIER_ALT},
    {"windows", MODIFIER_WINDOWS},
    {"control", MODIFIER_CTRL},
    {"win", MODIFIER_WINDOWS},
    {"super", MODIFIER_WINDOWS},
}};

constexpr std::array<std::string_view, 36> NAMED_KEYS = {
    "up",          "down",      "left",         "right",        "space",        "enter",
    "tab",         "esc",       "backspace",    "insert",       "delete",       "home",
    "end",         "page_up",   "page_down",    "caps_lock",    "num_lock",     "scroll_lock",
    "print_screen", "pause",    "menu",         "num_add",      "num_subtract", "num_multiply",
    "num_divide",  "num_decimal", "-",          "=",            "[",            "]",
    ";",           "'",         ",",            ".",            "/",            "\\",
};

bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

unsigned modifier_of(std::string_view name) {
    for (const auto& m : MODIFIER_NAMES)
        if (m.name == name) return m.bit;
    return 0;
}

bool is_key_name(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '`') return true;
    }
    if (name.size() >= 2 && name[0] == 'f' && all_digits(name.substr(1)) && name[1] != '0') {
        const int n = std::stoi(std::string(name.substr(1)));
        return n >= 1 && n <= 24;
    }
    if (name.size() == 4 && name.substr(0, 3) == "num" && all_digits(name.substr(3))) return true;
    return std::find(NAMED_KEYS.begin(), NAMED_KEYS.end(), name) != NAMED_KEYS.end();
}

std::optional<KeyCombination> parse_combination(std::string_view text) {
    KeyCombination result;
    bool have_key = false;
    const std::string all = lower(text);
    std::string_view rest = all;
    while (true) {
        const auto plus = rest.find('+');
        const std::string_view part = rest.substr(0, plus);
        if (part.empty()) return std::nullopt;
        if (const unsigned bit = modifier_of(part); bit != 0) {
            if ((result.modifiers & bit) != 0) return std::nullopt;
            result.modifiers |= bit;
        } else if (is_key_name(part) && !have_key) {
            result.key = std::string(part);
            have_key = true;
        } else {
            return std::nullopt;
        }
        if (plus == std::string_view::npos) break;
        rest.remove_prefix(plus + 1);
    }
    if (!have_key) return std::nullopt;
    return result;
}

std::string combination_text(const KeyCombination& combination) {
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        if ((combination.modifiers & MODIFIER_NAMES[i].bit) != 0) {
            text += MODIFIER_NAMES[i].name;
            text += '+';
        }
    }
    return text + combination.key;
}

}  // namespace orbalune
