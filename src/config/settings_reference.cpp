#include "config/settings_reference.h"

#include <stdexcept>
#include <string_view>

#include "config/settings_keys.h"

namespace orbalune {
namespace {

struct KeyDescription {
    std::string_view name;
    std::string_view type;
    std::string_view meaning;
};

// What each key means to a user. Types are checked against the defaults.
constexpr KeyDescription DESCRIPTIONS[] = {
    {"mode", "string",
     "Effect id shown on every other monitor while per-monitor settings are off: a built-in "
     "effect, one of your own, or `solid_black`, `static_color`, `custom_image`. The default "
     "names no effect and shows black."},
    {"opacity", "number", "Overlay opacity, 0.1 to 1.0 (the Settings page slider and the hotkeys)."},
    {"enabled", "boolean",
     "Whether overlays are shown. Set to false at every start; switched by the hotkey, the tray "
     "menu and the Dashboard."},
    {"autostart", "boolean", "Start Orbalune when you log in (Settings page)."},
    {"accent_color", "string", "Kept in the file; nothing depends on it (the accent comes from `theme`)."},
    {"static_color", "string", "Colour of the single-colour mode, as `#rrggbb`."},
    {"custom_image_path", "string", "Full path of the picture of the image mode; empty for none."},
    {"custom_image_fit", "string",
     "How the image mode fits the picture to the monitor: `stretch`, `fill`, `fit` or `center` "
     "(anything else reads as `stretch`)."},
    {"theme", "string",
     "Accent colour of the settings window: `ice`, `frost`, `arctic`, `glacier`, `snow`, `steel`, "
     "`aurora` or `pearl` (anything else reads as `ice`)."},
    {"ui_mode", "string", "`dark` or `light` look of the settings window."},
    {"overlay_fps", "integer", "Frame-rate cap of the overlays (Performance page: 30, 60, 90, 120)."},
    {"overlay_vsync", "boolean", "Ask for vertical sync in shader overlays."},
    {"overlay_render_scale", "number",
     "Fraction of the monitor's pixel size at which shader overlays render (0.25 to 1.0)."},
    {"monitor_settings", "object",
     "Per-monitor records (`mode`, `opacity`, `static_color`, `custom_image_path`, and "
     "`identity`, the monitor a record belongs to) under `monitor_0`, `monitor_1`, ... in the "
     "system's monitor order; a record follows its monitor when that order changes."},
    {"per_monitor_enabled", "boolean",
     "Whether each monitor's own record decides its effect, opacity, colour and image."},
    {"profiles", "object", "Profile name to a snapshot of the overlay settings."},
    {"active_profile", "string", "Name of the profile saved or loaded last; empty for none."},
    {"hotkeys", "object",
     "Action (`toggle`, `opacity_up`, `opacity_down`, `next_profile`, `prev_profile`) to key "
     "combination such as `ctrl+alt+d`; an empty combination means no hotkey."},
    {"transition_duration", "integer", "Fade-in and fade-out time of overlays in milliseconds, 0 to 2000."},
    {"schedules", "array", "Time schedules and app triggers that load a profile (Schedule page)."},
    {"app_triggers", "array", "Kept in the file and in exports; the Schedule page keeps its rules in `schedules`."},
    {"custom_shaders", "array", "Your own effects: records with `name` and `filename`."},
    {"audio_reactive", "boolean",
     "Carried by profiles and exports; audio reaction is set per effect in `effect_audio_reactive`."},
    {"stats_enabled", "boolean",
     "Draw a statistics box (CPU, memory, temperatures) on plain overlays. No control sets it."},
    {"stats_position", "string",
     "Corner of that box: `top_left`, `top_right`, `bottom_left`; anything else is bottom right."},
    {"system_widget_enabled", "boolean", "Show the system widget (System Widget page)."},
    {"system_widget_position", "string",
     "`top_left`, `top_right`, `bottom_left`, `bottom_right` or `custom`."},
    {"system_widget_monitor", "integer", "Monitor of the widget, counted from 0."},
    {"system_widget_custom_x", "number or null",
     "Widget position on the desktop when the position is `custom`."},
    {"system_widget_custom_y", "number or null", "As `system_widget_custom_x`, vertical."},
    {"system_widget_metrics", "object",
     "Which rows the widget shows: `cpu`, `ram`, `gpu_usage`, `gpu_temp`, `network`."},
    {"system_widget_opacity", "number", "Opacity of the widget."},
    {"system_widget_compact", "boolean", "Compact layout of the widget."},
    {"system_widget_click_through", "boolean", "Mouse clicks pass through the widget."},
    {"effect_palettes", "object", "Effect id to its palette and colour-grading record."},
    {"effect_audio_reactive", "object", "Effect id to its audio-reaction record."},
    {"effect_speed", "object", "Effect id to its speed multiplier."},
    {"cover_rule", "string",
     "When the other monitors are covered while overlays are on: `fullscreen` (a program is "
     "fullscreen on one monitor), `focus` (every monitor but the one holding the active window; "
     "Orbalune's own windows never count) or `fullscreen_or_focus`. Anything else reads as "
     "`fullscreen`, with a notice (Dashboard; carried by profiles)."},
    {"idle_cover_minutes", "integer",
     "Cover a monitor the pointer has not been on for this many minutes, 1 to 120; 0 is off. "
     "Works whether overlays are on or off, never on the monitor of a fullscreen program; the "
     "pointer entering the monitor uncovers it at once. Anything else reads as 0, with a notice "
     "(Dashboard)."},
    {"idle_cover_mode", "string", "Effect id of those idle covers (any mode, as `mode`)."},
};

bool type_fits(std::string_view type, const Json& value) {
    if (type == "string") return value.is_string();
    if (type == "boolean") return value.is_boolean();
    if (type == "integer") return value.is_number_integer();
    if (type == "number") return value.is_number();
    if (type == "number or null") return value.is_number() || value.is_null();
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    return false;
}

}  // namespace

std::string settings_reference_markdown() {
    std::string out = "| Key | Type | Default | Meaning |\n|---|---|---|---|\n";
    for (const SettingKey& key : setting_keys()) {
        const KeyDescription* found = nullptr;
        for (const KeyDescription& d : DESCRIPTIONS)
            if (d.name == key.name) found = &d;
        if (!found) throw std::logic_error("settings key without a description: " + std::string(key.name));
        if (!type_fits(found->type, key.default_value))
            throw std::logic_error("described type does not fit the default of " + std::string(key.name));
        out += "| `" + std::string(key.name) + "` | " + std::string(found->type) + " | `" +
               key.default_value.dump() + "` | " + std::string(found->meaning) + " |\n";
    }
    return out;
}

}  // namespace orbalune
