#include "config/settings_checks.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "config/settings_constants.h"
#include "config/settings_keys.h"
#include "controls/key_names.h"
#include "effects/catalogue.h"
#include "effects/hex_color.h"
#include "effects/user_effects.h"

namespace orbalune {
namespace {

using Problem = std::optional<std::string>;

Problem boolean(const Json& v) {
    if (!v.is_boolean()) return "not true or false";
    return std::nullopt;
}

Problem text(const Json& v) {
    if (!v.is_string()) return "not a text";
    return std::nullopt;
}

Problem number_in(const Json& v, double low, double high) {
    if (!v.is_number()) return "not a number";
    const double x = v.get<double>();
    if (!std::isfinite(x) || x < low - 1e-9 || x > high + 1e-9) return "out of range";
    return std::nullopt;
}

Problem whole_number_in(const Json& v, double low, double high) {
    if (!v.is_number()) return "not a number";
    if (!v.is_number_integer()) return "not a whole number";
    return number_in(v, low, high);
}

Problem one_of(const Json& v, std::initializer_list<std::string_view> names, const char* what) {
    if (!v.is_string()) return "not a text";
    const std::string& s = v.get_ref<const std::string&>();
    if (std::find(names.begin(), names.end(), s) == names.end()) return std::string("not ") + what;
    return std::nullopt;
}

Problem colour(const Json& v) {
    if (!v.is_string()) return "not a text";
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() != 7 || s[0] != '#' || !hex_to_rgb(s)) return "not a colour";
    return std::nullopt;
}

Problem mode(const Json& v, const Json& custom_shaders) {
    if (!v.is_string() || !is_known_mode(v.get_ref<const std::string&>(), custom_shaders)) return "not an effect";
    return std::nullopt;
}

// The fields of one per-monitor record or one profile snapshot.
Problem record_fields(const Json& record, const Json& custom_shaders) {
    if (!record.is_object()) return "not a record";
    for (auto it = record.begin(); it != record.end(); ++it) {
        const std::string& key = it.key();
        Problem p;
        if (key == "opacity")
            p = number_in(*it, 0.1, 1.0);
        else if (key == "mode" || key == "static_color" || key == "custom_image_path" || key == "enabled" ||
                 key == "per_monitor_enabled" || key == "audio_reactive" || key == "monitor_settings" ||
                 key == "cover_rule")
            p = setting_value_problem(key, *it, custom_shaders);
        if (p) return key + " " + *p;
    }
    return std::nullopt;
}

Problem records(const Json& v, const Json& custom_shaders, const char* kind) {
    if (!v.is_object()) return "not an object";
    for (auto it = v.begin(); it != v.end(); ++it)
        if (Problem p = record_fields(*it, custom_shaders))
            return std::string(kind) + " \u201c" + it.key() + "\u201d: " + *p;
    return std::nullopt;
}

Problem list_of_objects(const Json& v) {
    if (!v.is_array()) return "not a list";
    for (const Json& item : v)
        if (!item.is_object()) return "an entry is not a record";
    return std::nullopt;
}

Problem shader_list(const Json& v) {
    if (Problem p = list_of_objects(v)) return p;
    for (const Json& item : v) {
        const auto name = item.find("name");
        const auto file = item.find("filename");
        if (name == item.end() || !name->is_string() || file == item.end() || !file->is_string())
            return "an entry lacks its name or file name";
    }
    return std::nullopt;
}

Problem metrics(const Json& v) {
    if (!v.is_object()) return "not an object";
    for (const Json& shown : v)
        if (!shown.is_boolean()) return "a metric is not true or false";
    return std::nullopt;
}

Problem hotkey_text(const Json& v) {
    if (!v.is_string()) return "not a text";
    const std::string& s = v.get_ref<const std::string&>();
    if (!s.empty() && !parse_combination(s)) return "not a key combination";
    return std::nullopt;
}

bool is_action(std::string_view name) {
    return std::any_of(DEFAULT_HOTKEYS.begin(), DEFAULT_HOTKEYS.end(),
                       [&](const HotkeyBinding& b) { return b.action == name; });
}

}  // namespace

bool is_known_mode(std::string_view id, const Json& custom_shaders) {
    if (id == DEFAULT_MODE || is_shader_mode(id) || is_legacy_mode(id)) return true;
    if (!custom_shaders.is_array()) return false;
    for (const Json& entry : custom_shaders) {
        if (!entry.is_object()) continue;
        const auto file = entry.find("filename");
        if (file != entry.end() && file->is_string() && custom_effect_id(file->get<std::string>()) == id)
            return true;
    }
    return false;
}

std::optional<std::string> setting_value_problem(std::string_view key, const Json& v,
                                                 const Json& custom_shaders) {
    if (key == "mode") return mode(v, custom_shaders);
    if (key == "opacity") return number_in(v, 0.1, 1.0);
    if (key == "system_widget_opacity") return number_in(v, 0.3, 1.0);
    if (key == "transition_duration") return whole_number_in(v, 0, 2000);
    if (key == "cover_rule") return one_of(v, {"fullscreen", "focus", "fullscreen_or_focus"}, "a cover rule");
    if (key == "idle_cover_minutes") return whole_number_in(v, 0, IDLE_COVER_MAX_MINUTES);
    if (key == "idle_cover_mode") return mode(v, custom_shaders);
    if (key == "system_widget_monitor") return whole_number_in(v, 0, 64);
    if (key == "static_color") return colour(v);
    if (key == "custom_image_path") return text(v);
    if (key == "theme") {
        if (!v.is_string()) return "not a text";
        for (const Theme& t : THEMES)
            if (t.name == v.get_ref<const std::string&>()) return std::nullopt;
        return "not a theme";
    }
    if (key == "stats_position")
        return one_of(v, {"top_left", "top_right", "bottom_left", "bottom_right"}, "a corner");
    if (key == "system_widget_position")
        return one_of(v, {"top_left", "top_right", "bottom_left", "bottom_right", "custom"}, "a position");
    if (key == "system_widget_custom_x" || key == "system_widget_custom_y") {
        if (v.is_null()) return std::nullopt;
        if (!v.is_number() || !std::isfinite(v.get<double>())) return "not a number";
        return std::nullopt;
    }
    if (key == "system_widget_metrics") return metrics(v);
    if (key == "monitor_settings") return records(v, custom_shaders, "record");
    if (key == "profiles") return records(v, custom_shaders, "profile");
    if (key == "schedules" || key == "app_triggers") return list_of_objects(v);
    if (key == "custom_shaders") return shader_list(v);
    if (key == "hotkeys") {
        if (!v.is_object()) return "not an object";
        return std::nullopt;
    }
    // The switches, and any other key: its default's type.
    const SettingKey* row = find_setting_key(key);
    if (!row) return "not a setting";
    if (row->default_value.is_boolean()) return boolean(v);
    if (row->default_value.is_string()) return text(v);
    if (row->default_value.is_number() && !v.is_number()) return "not a number";
    if (row->default_value.is_object() && !v.is_object()) return "not an object";
    if (row->default_value.is_array() && !v.is_array()) return "not a list";
    return std::nullopt;
}

Json merge_hotkeys(const Json& current, const Json& imported, std::vector<std::string>& skipped,
                   int& taken) {
    Json merged = current.is_object() ? current : Json::object();
    std::set<std::string> from_file;
    for (auto it = imported.begin(); it != imported.end(); ++it) {
        if (!is_action(it.key())) {
            skipped.push_back("hotkey " + it.key() + " (not an action)");
            continue;
        }
        if (Problem p = hotkey_text(*it)) {
            skipped.push_back("hotkey " + it.key() + " (" + *p + ")");
            continue;
        }
        merged[it.key()] = *it;
        from_file.insert(it.key());
        ++taken;
    }
    // Two actions on the same keys, one of them from the file: the later
    // keeps them (action order), the earlier is left without.
    for (size_t i = 0; i < DEFAULT_HOTKEYS.size(); ++i) {
        const std::string earlier(DEFAULT_HOTKEYS[i].action);
        const auto a = merged.find(earlier);
        if (a == merged.end() || !a->is_string()) continue;
        const auto combo = parse_combination(a->get<std::string>());
        if (!combo) continue;
        for (size_t j = i + 1; j < DEFAULT_HOTKEYS.size(); ++j) {
            const std::string later(DEFAULT_HOTKEYS[j].action);
            const auto b = merged.find(later);
            if (b == merged.end() || !b->is_string() || parse_combination(b->get<std::string>()) != combo)
                continue;
            if (!from_file.contains(earlier) && !from_file.contains(later)) continue;
            merged[earlier] = "";
            skipped.push_back("hotkey " + earlier + " (same keys as " + later + ")");
            break;
        }
    }
    return merged;
}

}  // namespace orbalune
