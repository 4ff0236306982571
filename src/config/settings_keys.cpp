#include "config/settings_keys.h"

#include <stdexcept>
#include <string>

#include "config/settings_constants.h"

namespace orbalune {
namespace {

Json default_hotkeys() {
    Json hotkeys = Json::object();
    for (const auto& [action, combination] : DEFAULT_HOTKEYS)
        hotkeys[std::string(action)] = std::string(combination);
    return hotkeys;
}

Json default_metrics() {
    Json metrics = Json::object();
    for (const auto& [metric, shown] : DEFAULT_SYSTEM_WIDGET_METRICS)
        metrics[std::string(metric)] = shown;
    return metrics;
}

std::vector<SettingKey> build_table() {
    std::vector<SettingKey> keys = {
        {"mode", std::string(DEFAULT_MODE)},
        {"opacity", DEFAULT_OPACITY},
        {"enabled", true},
        {"autostart", DEFAULT_AUTOSTART},
        {"accent_color", std::string(DEFAULT_ACCENT_COLOR)},
        {"static_color", std::string(DEFAULT_STATIC_COLOR)},
        {"custom_image_path", ""},
        {"custom_image_fit", std::string(DEFAULT_IMAGE_FIT)},
        {"theme", "ice"},
        {"ui_mode", "dark"},
        {"overlay_fps", 60},
        {"overlay_vsync", true},
        {"overlay_render_scale", 1.0},
        {"monitor_settings", Json::object()},
        {"per_monitor_enabled", false},
        {"profiles", Json::object()},
        {"active_profile", ""},
        {"hotkeys", default_hotkeys()},
        {"transition_duration", 500},
        {"schedules", Json::array()},
        {"app_triggers", Json::array()},
        {"custom_shaders", Json::array()},
        {"audio_reactive", false},
        {"stats_enabled", false},
        {"stats_position", "top_right"},
        {"system_widget_enabled", false},
        {"system_widget_position", "top_right"},
        {"system_widget_monitor", 0},
        {"system_widget_custom_x", nullptr},
        {"system_widget_custom_y", nullptr},
        {"system_widget_metrics", default_metrics()},
        {"system_widget_opacity", 0.85},
        {"system_widget_compact", false},
        {"system_widget_click_through", true},
        {"effect_palettes", Json::object()},
        {"effect_audio_reactive", Json::object()},
        {"effect_speed", Json::object()},
        {"cover_rule", std::string(DEFAULT_COVER_RULE)},
        {"idle_cover_minutes", 0},
        {"idle_cover_mode", std::string(DEFAULT_IDLE_COVER_MODE)},
    };
    // The export and profile lists name keys of this table only.
    auto owned = [&keys](std::string_view name) {
        for (const auto& key : keys)
            if (key.name == name) return true;
        return false;
    };
    for (std::string_view name : EXPORT_KEYS)
        if (!owned(name)) throw std::logic_error("export key not in the table: " + std::string(name));
    for (std::string_view name : PROFILE_KEYS)
        if (!owned(name)) throw std::logic_error("profile key not in the table: " + std::string(name));
    return keys;
}

}  // namespace

const std::vector<SettingKey>& setting_keys() {
    static const std::vector<SettingKey> table = build_table();
    return table;
}

const SettingKey* find_setting_key(std::string_view name) {
    for (const auto& key : setting_keys())
        if (key.name == name) return &key;
    return nullptr;
}

const Json& setting_default(std::string_view name) {
    const SettingKey* key = find_setting_key(name);
    if (!key) throw std::invalid_argument("not a settings key: " + std::string(name));
    return key->default_value;
}

std::string monitor_key(int index) { return "monitor_" + std::to_string(index); }

Json default_monitor_record() {
    Json record = Json::object();
    record["mode"] = std::string(DEFAULT_MONITOR_SETTINGS.mode);
    record["opacity"] = DEFAULT_MONITOR_SETTINGS.opacity;
    record["static_color"] = std::string(DEFAULT_MONITOR_SETTINGS.static_color);
    record["custom_image_path"] = std::string(DEFAULT_MONITOR_SETTINGS.custom_image_path);
    return record;
}

}  // namespace orbalune
