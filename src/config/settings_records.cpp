// Per-effect tuning, per-monitor records, profiles and the user effect list.
#include <charconv>
#include <cmath>

#include "config/settings.h"
#include "config/monitor_identity.h"
#include "config/settings_keys.h"

namespace orbalune {
namespace {

// Truth of a stored value: false for false, null, zero and empty text or containers.
bool truth_value(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    if (value.is_array() || value.is_object()) return !value.empty();
    return false;
}

// A stored number, or a text holding exactly one finite decimal number.
std::optional<double> to_number(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin != end && (*begin == ' ' || *begin == '\t')) ++begin;
    while (end != begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
    if (begin != end && *begin == '+') ++begin;
    double number = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || stop != end || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::string text_in(const Json& record, const char* key, std::string_view fallback) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

double number_in(const Json& record, const char* key, double fallback) {
    auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

}  // namespace

std::optional<Json> Settings::effect_palette(std::string_view effect_id) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Json* palette = entry("effect_palettes", effect_id);
    if (!palette || !palette->is_object()) return std::nullopt;
    return *palette;
}

void Settings::set_effect_palette(std::string_view effect_id, Json palette) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    container("effect_palettes")[std::string(effect_id)] = std::move(palette);
    save();
}

void Settings::remove_effect_palette(std::string_view effect_id) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Json& palettes = field("effect_palettes");
    if (palettes.is_object()) palettes.erase(std::string(effect_id));
    save();
}

EffectAudio Settings::get_effect_audio(std::string_view effect_id) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    EffectAudio audio;
    const Json* record = entry("effect_audio_reactive", effect_id);
    if (!record || !record->is_object()) return audio;
    if (auto it = record->find("enabled"); it != record->end()) audio.enabled = truth_value(*it);
    if (auto it = record->find("strength"); it != record->end())
        audio.strength = to_number(*it).value_or(audio.strength);
    return audio;
}

void Settings::set_effect_audio(std::string_view effect_id, std::optional<bool> enabled,
                                std::optional<double> strength) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Json& records = container("effect_audio_reactive");
    const std::string id(effect_id);
    Json record;
    if (auto it = records.find(id); it != records.end() && it->is_object()) {
        record = *it;
    } else {
        record = Json::object();
        record["enabled"] = false;
        record["strength"] = 1.0;
    }
    if (enabled) record["enabled"] = *enabled;
    if (strength) record["strength"] = *strength;
    records[id] = std::move(record);
    save();
}

double Settings::get_effect_speed(std::string_view effect_id) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Json* speed = entry("effect_speed", effect_id);
    return speed ? to_number(*speed).value_or(1.0) : 1.0;
}

void Settings::set_effect_speed(std::string_view effect_id, double speed) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    container("effect_speed")[std::string(effect_id)] = speed;
    save();
}

MonitorSettings Settings::get_monitor_settings(int index) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (per_monitor_enabled()) {
        const Json* record = entry("monitor_settings", monitor_key(index));
        if (record && record->is_object()) {
            const MonitorDefaults& d = DEFAULT_MONITOR_SETTINGS;
            return {text_in(*record, "mode", d.mode), number_in(*record, "opacity", d.opacity),
                    text_in(*record, "static_color", d.static_color),
                    text_in(*record, "custom_image_path", d.custom_image_path)};
        }
    }
    return {mode(), opacity(), static_color(), custom_image_path()};
}

void Settings::set_monitor_setting(int index, std::string_view field_name, Json value) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Json& record = container("monitor_settings")[monitor_key(index)];
    if (!record.is_object()) record = default_monitor_record();
    record[std::string(field_name)] = std::move(value);
    if (index >= 0 && static_cast<std::size_t>(index) < monitor_identities_.size() &&
        !monitor_identities_[static_cast<std::size_t>(index)].empty())
        record[MONITOR_IDENTITY_FIELD] = monitor_identities_[static_cast<std::size_t>(index)];
    save();
}

void Settings::adopt_monitor_identities(const std::vector<std::string>& identities) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    monitor_identities_ = identities;
    Json& records = container("monitor_settings");
    Json migrated = migrate_monitor_records(records, identities);
    if (migrated == records) return;
    records = std::move(migrated);
    save();
}

void Settings::save_profile(std::string_view name) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Json snapshot = Json::object();
    for (std::string_view key : PROFILE_KEYS) snapshot[std::string(key)] = stored(key);
    container("profiles")[std::string(name)] = std::move(snapshot);
    field("active_profile") = std::string(name);
    save();
}

bool Settings::load_profile(std::string_view name) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Json* found = entry("profiles", name);
    if (!found || !found->is_object()) return false;
    const Json snapshot = *found;  // a copy: the fields below may be the profile's own container
    for (std::string_view key : PROFILE_KEYS)
        if (auto it = snapshot.find(key); it != snapshot.end()) field(key) = *it;
    field("active_profile") = std::string(name);
    save();
    return true;
}

void Settings::delete_profile(std::string_view name) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (Json& profiles = field("profiles"); profiles.is_object()) profiles.erase(std::string(name));
    if (const Json& active = stored("active_profile"); active.is_string() && active == name)
        field("active_profile") = "";
    save();
}

std::vector<std::string> Settings::get_profile_names() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::vector<std::string> names;
    const Json& profiles = stored("profiles");
    if (profiles.is_object())
        for (auto it = profiles.begin(); it != profiles.end(); ++it) names.push_back(it.key());
    return names;
}

void Settings::append_custom_shader(Json record) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Json& list = field("custom_shaders");
    if (!list.is_array()) list = Json::array();
    list.push_back(std::move(record));
    save();
}

}  // namespace orbalune
