// Key names and combination texts of the global hotkeys.
//
// A combination text is lower-case key names joined by "+": the modifiers
// first, always in the order ctrl, shift, alt, windows, then one other key,
// as in "ctrl+alt+d" or "ctrl+shift+f5". Left and right modifiers share one
// name. The other keys are named:
//
//   letters      a .. z
//   digits       0 .. 9 (the row above the letters)
//   functions    f1 .. f24
//   arrows       up, down, left, right
//   editing      space, enter, tab, esc, backspace, insert, delete, home, end,
//                page_up, page_down
//   locks etc.   caps_lock, num_lock, scroll_lock, print_screen, pause, menu
//   punctuation  - = [ ] ; ' , . / \ `  (the unshifted US layout characters)
//   keypad       num0 .. num9, num_add, num_subtract, num_multiply,
//                num_divide, num_decimal
//
// Both key observers (X11 and Windows) report keys under exactly these names,
// so a combination captured on one system reads the same on the other.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbalune {

// Modifier bits, in the order their names are written.
enum Modifier : unsigned {
    MODIFIER_CTRL = 1u << 0,
    MODIFIER_SHIFT = 1u << 1,
    MODIFIER_ALT = 1u << 2,
    MODIFIER_WINDOWS = 1u << 3,
};

struct KeyCombination {
    unsigned modifiers = 0;  // Modifier bits
    std::string key;         // a key name that is not a modifier
    bool operator==(const KeyCombination&) const = default;
};

// The modifier bit a name stands for ("ctrl", "shift", "alt", "windows"), or 0.
unsigned modifier_of(std::string_view name);

// True for a name listed above (modifiers not included).
bool is_key_name(std::string_view name);

// Reads a combination text. Names are taken without regard to case and the
// modifiers in any order; "control", "win" and "super" are read as their
// modifiers. Nothing for an empty text, an unknown name, a repeated modifier,
// or anything but exactly one non-modifier key.
std::optional<KeyCombination> parse_combination(std::string_view text);

// The text of a combination, modifiers in their fixed order.
std::string combination_text(const KeyCombination& combination);

}  // namespace orbalune
