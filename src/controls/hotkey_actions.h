// What each hotkey action does to the settings, decided from their values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbalune {

// The settings an action reads.
struct HotkeyInputs {
    bool enabled = false;
    double opacity = 1.0;
    std::vector<std::string> profile_names;  // stored order
    std::string active_profile;
};

// What to change and what to tell the user; an unset field stays as it is.
struct HotkeyOutcome {
    std::optional<bool> enabled;
    std::optional<double> opacity;
    std::optional<std::string> load_profile;
    std::string message;      // empty: show nothing
    bool refresh_ui = false;  // the settings window's switch follows
};

// toggle, opacity_up, opacity_down, next_profile, prev_profile; an unknown
// action changes nothing.
HotkeyOutcome decide_hotkey_action(std::string_view action, const HotkeyInputs& inputs);

// "Opacity: {percent}%", the whole part of opacity × 100. Sums of tenths in
// binary floating point fall just short of their decimal value (0.7 + 0.1 is
// 0.7999…): a millionth of a percent is allowed for, so that reads 80%.
std::string opacity_message(double opacity);

}  // namespace orbalune
