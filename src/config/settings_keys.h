// The one table of settings keys: their order in a new file and their
// defaults. Load, save, export, import and profiles all walk this table.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "config/settings_json.h"

namespace orbalune {

struct SettingKey {
    std::string_view name;
    Json default_value;
};

// Every key the record owns, in the order a new file holds them.
const std::vector<SettingKey>& setting_keys();

// The table row of `name`, or nullptr when the record does not own that key.
const SettingKey* find_setting_key(std::string_view name);

// The default of a key the record owns; throws std::invalid_argument otherwise.
const Json& setting_default(std::string_view name);

// Read as `mode` when a file has no `mode`; never written.
inline constexpr std::string_view LEGACY_MODE_KEY = "animation";

// First key of an export file, holding APP_VERSION; read by nobody.
inline constexpr std::string_view EXPORT_VERSION_KEY = "version";

// The keys an export file carries after `version`, in file order; an import
// reads exactly these. Each one is checked against the table.
inline constexpr std::array<std::string_view, 29> EXPORT_KEYS = {
    "mode",
    "opacity",
    "enabled",
    "theme",
    "static_color",
    "custom_image_path",
    "profiles",
    "hotkeys",
    "monitor_settings",
    "per_monitor_enabled",
    "schedules",
    "app_triggers",
    "custom_shaders",
    "audio_reactive",
    "stats_enabled",
    "stats_position",
    "system_widget_enabled",
    "system_widget_position",
    "system_widget_monitor",
    "system_widget_custom_x",
    "system_widget_custom_y",
    "system_widget_metrics",
    "system_widget_opacity",
    "system_widget_compact",
    "system_widget_click_through",
    "transition_duration",
    "cover_rule",
    "idle_cover_minutes",
    "idle_cover_mode",
};

// The keys a profile snapshot holds, in snapshot order; checked against the table.
inline constexpr std::array<std::string_view, 9> PROFILE_KEYS = {
    "mode",         "opacity",           "enabled",        "per_monitor_enabled",
    "monitor_settings", "static_color", "custom_image_path", "audio_reactive",
    "cover_rule",
};

// Per-monitor records live in `monitor_settings` under "monitor_<index>".
std::string monitor_key(int index);

// DEFAULT_MONITOR_SETTINGS as a record: mode, opacity, static_color, custom_image_path.
Json default_monitor_record();

}  // namespace orbalune
