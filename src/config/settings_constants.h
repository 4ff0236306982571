// Application-wide constants and the default values of the settings record.
#pragma once

#include <array>
#include <chrono>
#include <string_view>

namespace orbalune {

inline constexpr std::string_view APP_NAME = "Orbalune";
inline constexpr std::string_view APP_VERSION = "3.0.0";
// Period of the watch loop.
inline constexpr std::chrono::milliseconds CHECK_INTERVAL{1500};
// Frame-rate cap of an overlay started without a settings record.
inline constexpr int ANIMATION_FPS = 60;

inline constexpr std::string_view DEFAULT_MODE = "particles";
inline constexpr double DEFAULT_OPACITY = 1.0;
inline constexpr std::string_view DEFAULT_ACCENT_COLOR = "#4db8ff";
inline constexpr std::string_view DEFAULT_STATIC_COLOR = "#0a0a0f";
inline constexpr bool DEFAULT_AUTOSTART = false;

inline constexpr std::string_view CONFIG_FILE_NAME = "settings.json";
inline constexpr std::string_view CUSTOM_SHADER_DIR_NAME = "shaders";

// Accent themes of the settings window, in the order their swatches are shown.
struct Theme {
    std::string_view name;
    std::string_view accent;
    std::string_view accent_hover;
};
inline constexpr std::array<Theme, 8> THEMES = {{
    {"ice", "#4f9fff", "#3a8bef"},
    {"frost", "#7accff", "#5ebfff"},
    {"arctic", "#00a8e8", "#0090cc"},
    {"glacier", "#48d1cc", "#38b8b4"},
    {"snow", "#a8d8ea", "#8cc5d8"},
    {"steel", "#6c9ebf", "#5588aa"},
    {"aurora", "#4de8b0", "#38d49c"},
    {"pearl", "#b0c4de", "#9ab0cc"},
}};

// Action id to key combination, in the order the hotkeys are registered.
struct HotkeyBinding {
    std::string_view action;
    std::string_view combination;
};
inline constexpr std::array<HotkeyBinding, 5> DEFAULT_HOTKEYS = {{
    {"toggle", "ctrl+alt+d"},
    {"opacity_up", "ctrl+alt+up"},
    {"opacity_down", "ctrl+alt+down"},
    {"next_profile", "ctrl+alt+right"},
    {"prev_profile", "ctrl+alt+left"},
}};

// Starting values of a per-monitor record.
struct MonitorDefaults {
    std::string_view mode;
    double opacity;
    std::string_view static_color;
    std::string_view custom_image_path;
};
inline constexpr MonitorDefaults DEFAULT_MONITOR_SETTINGS = {DEFAULT_MODE, DEFAULT_OPACITY,
                                                             DEFAULT_STATIC_COLOR, ""};

// How a custom picture is laid on its monitor, in the order they are offered:
// stretched to the monitor, covering it cropped, letterboxed whole on black,
// or at its own pixel size centred on black.
inline constexpr std::array<std::string_view, 4> IMAGE_FITS = {"stretch", "fill", "fit", "center"};
inline constexpr std::string_view DEFAULT_IMAGE_FIT = "stretch";

// `text` when it names a fit, else the default.
constexpr std::string_view image_fit_or_default(std::string_view text) {
    for (std::string_view fit : IMAGE_FITS)
        if (fit == text) return fit;
    return DEFAULT_IMAGE_FIT;
}

// What makes the other monitors covered while overlays are switched on: a
// fullscreen program on one monitor, the active window on one, or either.
inline constexpr std::array<std::string_view, 3> COVER_RULES = {"fullscreen", "focus",
                                                               "fullscreen_or_focus"};
inline constexpr std::string_view DEFAULT_COVER_RULE = "fullscreen";

// A monitor the pointer has not been on for this many minutes is covered
// (0: the rule is off).
inline constexpr int IDLE_COVER_MAX_MINUTES = 120;
inline constexpr std::string_view DEFAULT_IDLE_COVER_MODE = "solid_black";

// Metric switches of the statistics widget.
struct MetricSwitch {
    std::string_view metric;
    bool shown;
};
inline constexpr std::array<MetricSwitch, 5> DEFAULT_SYSTEM_WIDGET_METRICS = {{
    {"cpu", true},
    {"ram", true},
    {"gpu_usage", true},
    {"gpu_temp", true},
    {"network", true},
}};

}  // namespace orbalune
