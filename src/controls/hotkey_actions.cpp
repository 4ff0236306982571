#include "controls/hotkey_actions.h"

#include <algorithm>
#include <cmath>

namespace orbalune {
namespace {

constexpr double OPACITY_STEP = 0.1;
constexpr double MIN_OPACITY = 0.1;
constexpr double MAX_OPACITY = 1.0;

// Position of the active profile, or nothing when it is not in the list.
std::optional<long> active_index(const HotkeyInputs& in) {
    const auto it = std::find(in.profile_names.begin(), in.profile_names.end(), in.active_profile);
    if (it == in.profile_names.end()) return std::nullopt;
    return static_cast<long>(it - in.profile_names.begin());
}

HotkeyOutcome load_profile_at(const HotkeyInputs& in, long index) {
    const long count = static_cast<long>(in.profile_names.size());
    const std::string& name = in.profile_names[static_cast<std::size_t>(((index % count) + count) % count)];
    HotkeyOutcome out;
    out.load_profile = name;
    out.message = "Profile: " + name;
    out.refresh_ui = true;
    return out;
}

}  // namespace

std::string opacity_message(double opacity) {
    const double percent = std::floor(opacity * 100.0 + 1e-6);
    return "Opacity: " + std::to_string(static_cast<long long>(percent)) + "%";
}

HotkeyOutcome decide_hotkey_action(std::string_view action, const HotkeyInputs& in) {
    HotkeyOutcome out;
    if (action == "toggle") {
        out.enabled = !in.enabled;
        out.message = *out.enabled ? "Dimmer ON" : "Dimmer OFF";
        out.refresh_ui = true;
    } else if (action == "opacity_up" || action == "opacity_down") {
        out.opacity = action == "opacity_up" ? std::min(MAX_OPACITY, in.opacity + OPACITY_STEP)
                                             : std::max(MIN_OPACITY, in.opacity - OPACITY_STEP);
        out.message = opacity_message(*out.opacity);
    } else if (action == "next_profile" && !in.profile_names.empty()) {
        out = load_profile_at(in, active_index(in).value_or(-1) + 1);
    } else if (action == "prev_profile" && !in.profile_names.empty()) {
        out = load_profile_at(in, active_index(in).value_or(0) - 1);
    }
    return out;
}

}  // namespace orbalune
