#include "config/settings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "config/settings_checks.h"
#include "config/settings_keys.h"
#include "platform/paths.h"
#include "platform/utf8_path.h"

namespace orbalune {
namespace fs = std::filesystem;

std::optional<fs::path> portable_data_dir() {
    // Worked out once: the executable does not move while it runs.
    static const std::optional<fs::path> folder = []() -> std::optional<fs::path> {
        const fs::path exe = platform::executable_path();
        if (exe.empty()) return std::nullopt;
        const fs::path beside = exe.parent_path();
        std::error_code ec;
        if (fs::is_regular_file(beside / "portable.txt", ec) || fs::is_directory(beside / "data", ec))
            return beside / "data";
        return std::nullopt;
    }();
    return folder;
}

fs::path settings_dir_path() {
    if (const auto portable = portable_data_dir()) return *portable;
    // Without a known application-data folder the files live under the
    // working directory of this moment.
    const fs::path base = platform::app_data_dir();
    fs::path dir = base.empty() ? fs::path(APP_NAME) : base / fs::path(APP_NAME);
    std::error_code ec;
    if (fs::path absolute = fs::absolute(dir, ec); !ec) dir = std::move(absolute);
    return dir;
}

fs::path log_file_path() {
    if (const auto portable = portable_data_dir()) return *portable / "orbalune.log";
    const fs::path base = platform::local_app_data_dir();
    fs::path dir = base.empty() ? fs::path(APP_NAME) : base / fs::path(APP_NAME);
    std::error_code ec;
    if (fs::path absolute = fs::absolute(dir, ec); !ec) dir = std::move(absolute);
    return dir / "orbalune.log";
}

fs::path custom_shader_dir_path() { return settings_dir_path() / fs::path(CUSTOM_SHADER_DIR_NAME); }

Settings::Settings() : fields_(Json::object()) {
    for (const auto& key : setting_keys()) fields_[std::string(key.name)] = key.default_value;

    config_dir_ = settings_dir_path();
    std::error_code ec;
    config_file_ = config_dir_ / fs::path(CONFIG_FILE_NAME);
    custom_shader_dir_ = config_dir_ / fs::path(CUSTOM_SHADER_DIR_NAME);
    // A folder that cannot be made only means later saves fail quietly.
    fs::create_directories(config_dir_, ec);
    fs::create_directories(custom_shader_dir_, ec);
    remove_save_leftovers();

    load();
    // A missing file lacks every key; a parsed one those it does not hold;
    // after a file that could not be parsed nothing is known.
    const bool exists = fs::exists(config_file_, ec) || ec;
    for (const auto& key : setting_keys())
        if (!exists || (file_json_.is_object() && !file_json_.contains(std::string(key.name))))
            unset_at_start_.emplace_back(key.name);
}

bool Settings::unset_at_start(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return std::find(unset_at_start_.begin(), unset_at_start_.end(), key) != unset_at_start_.end();
}

void Settings::remove_save_leftovers() {
    // write_file_atomically names its temporary ".settings.json.<number>.tmp"
    // beside the file. Only one instance runs per folder, so any such file
    // now is from a save that was killed before its rename.
    const std::string prefix = "." + std::string(CONFIG_FILE_NAME) + ".";
    std::error_code ec;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(config_dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = path_to_utf8(it->path().filename());
        if (name.size() > prefix.size() + 4 && name.starts_with(prefix) && name.ends_with(".tmp"))
            leftovers.push_back(it->path());
    }
    for (const fs::path& path : leftovers) fs::remove(path, ec);
}

void Settings::load() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::error_code ec;
    if (!fs::exists(config_file_, ec)) return;
    const std::optional<std::string> text = read_text_file(config_file_);
    if (!text) return;
    // After a failed save the record is newer than the file it came from:
    // only a file changed since (a hand edit) replaces it.
    if (unsaved_ && *text == file_text_) return;
    const Json* file = parse_file(*text);
    if (!file) return;
    unsaved_ = false;

    const auto legacy_mode = file->find(LEGACY_MODE_KEY);
    Json fresh = Json::object();
    for (const auto& key : setting_keys()) {
        const std::string name(key.name);
        if (auto it = file->find(name); it != file->end())
            fresh[name] = *it;
        else if (name == "mode" && legacy_mode != file->end())
            fresh[name] = *legacy_mode;
        else
            fresh[name] = key.default_value;
    }
    check_values(fresh);
    fields_ = std::move(fresh);
}

namespace {

// Hand edits of these keys outside what their controls offer are told; the
// readers give the default instead.
constexpr std::string_view CHECKED_KEYS[] = {"cover_rule", "idle_cover_minutes"};

bool valid(std::string_view key, const Json& value) {
    return !setting_value_problem(key, value, Json::array());
}

}  // namespace

void Settings::check_values(const Json& fresh) {
    for (std::string_view key : CHECKED_KEYS) {
        const std::string name(key);
        const Json& value = fresh[name];
        if (valid(key, value)) {
            reported_bad_values_.erase(name);
            continue;
        }
        // Every tick reloads the file: the same bad value is told once.
        if (!reported_bad_values_.contains(name) || reported_bad_values_[name] != value) {
            reported_bad_values_[name] = value;
            SettingsNotice notice{SettingsNotice::Kind::BAD_VALUE, config_file_};
            notice.key = name;
            notice.value = value.dump();
            notify(std::move(notice));
        }
    }
}

std::string Settings::cover_rule() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Json& value = stored("cover_rule");
    return valid("cover_rule", value) ? value.get<std::string>() : std::string(DEFAULT_COVER_RULE);
}

int Settings::idle_cover_minutes() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Json& value = stored("idle_cover_minutes");
    return valid("idle_cover_minutes", value) ? value.get<int>() : 0;
}

void Settings::save() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    try {
        // Start from the file as it is, so keys the record does not own keep
        // their values and places; owned keys keep their place or are appended.
        Json merged = Json::object();
        std::error_code ec;
        const bool exists = fs::exists(config_file_, ec);
        const std::optional<std::string> text = exists ? read_text_file(config_file_) : std::nullopt;
        if (const Json* file = text ? parse_file(*text) : nullptr) {
            merged = *file;
        } else if (exists && !(text && (text->empty() || *text == kept_text_)) &&
                   !keep_unparsable_file(text)) {
            // A hand edit gone wrong holds keys only the user knows: never
            // overwrite it unless a copy is kept.
            save_failed();
            return;
        }
        for (const auto& key : setting_keys()) merged[std::string(key.name)] = stored(key.name);
        std::string out = to_file_text(merged);
        if (platform::write_file_atomically(config_file_, out)) {
            file_text_ = std::move(out);
            file_json_ = std::move(merged);
            unsaved_ = false;
        } else {
            save_failed();
        }
    } catch (const std::exception&) {
        // A failed save leaves the file as it was; the next save writes the record.
        save_failed();
    }
}

bool Settings::keep_unparsable_file(const std::optional<std::string>& text) {
    // Named by the moment in UTC, "YYYYMMDD-HHMMSS", which sorts and is a
    // valid file name everywhere; a number is added when the name is taken.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{now - day};
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<int>(static_cast<unsigned>(date.month())),
                  static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    const std::string base = std::string(CONFIG_FILE_NAME) + ".unreadable-" + stamp;
    for (int n = 1; n <= 100; ++n) {
        const fs::path kept = config_dir_ / (n == 1 ? base : base + "-" + std::to_string(n));
        std::error_code ec;
        if (fs::exists(kept, ec) || ec) continue;
        // A hard link keeps the very file without a moment in which the
        // settings file is missing; a copy where links are not supported.
        fs::create_hard_link(config_file_, kept, ec);
        if (ec) {
            ec.clear();
            if (!fs::copy_file(config_file_, kept, ec) || ec) {
                std::error_code ignored;
                fs::remove(kept, ignored);
                return false;
            }
        }
        // A save that fails after this keeps no second copy of the same text.
        if (text) kept_text_ = *text;
        notify({SettingsNotice::Kind::KEPT_UNREADABLE_FILE, kept});
        return true;
    }
    return false;
}

void Settings::save_failed() {
    if (!unsaved_) notify({SettingsNotice::Kind::SAVES_FAILING, config_file_});
    unsaved_ = true;
}

void Settings::notify(SettingsNotice notice) {
    if (notice_handler_)
        notice_handler_(notice);
    else
        pending_notices_.push_back(std::move(notice));
}

void Settings::set_notice_handler(std::function<void(const SettingsNotice&)> handler) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    notice_handler_ = std::move(handler);
    if (!notice_handler_) return;
    std::vector<SettingsNotice> pending = std::move(pending_notices_);
    pending_notices_.clear();
    for (const SettingsNotice& notice : pending) notice_handler_(notice);
}

const Json* Settings::parse_file(const std::string& text) {
    if (!file_json_.is_object() || text != file_text_) {
        std::optional<Json> parsed = parse_object_text(text);
        if (!parsed) return nullptr;
        file_text_ = text;
        file_json_ = std::move(*parsed);
    }
    return &file_json_;
}

const Json& Settings::stored(std::string_view key) const {
    if (auto it = fields_.find(key); it != fields_.end()) return *it;
    return setting_default(key);
}

Json& Settings::field(std::string_view key) {
    const Json& fallback = setting_default(key);
    const std::string name(key);
    if (!fields_.contains(name)) fields_[name] = fallback;
    return fields_[name];
}

Json& Settings::container(std::string_view key) {
    Json& value = field(key);
    if (!value.is_object()) value = Json::object();
    return value;
}

const Json* Settings::entry(std::string_view container_key, std::string_view name) const {
    const Json& value = stored(container_key);
    if (!value.is_object()) return nullptr;
    auto it = value.find(name);
    return it == value.end() ? nullptr : &*it;
}

Json Settings::get(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    setting_default(key);  // rejects keys the record does not own
    return stored(key);
}

void Settings::set(std::string_view key, Json value) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    field(key) = std::move(value);
    save();
}

Json Settings::fields() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Json all = Json::object();
    for (const auto& key : setting_keys()) all[std::string(key.name)] = stored(key.name);
    return all;
}

std::string Settings::string_value(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Json& value = stored(key);
    const Json& fallback = setting_default(key);
    if (value.is_string()) return value.get<std::string>();
    return fallback.is_string() ? fallback.get<std::string>() : std::string();
}

double Settings::number_value(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Json& value = stored(key);
    const Json& fallback = setting_default(key);
    if (value.is_number()) return value.get<double>();
    return fallback.is_number() ? fallback.get<double>() : 0.0;
}

int Settings::int_value(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Json& value = stored(key);
    const Json& fallback = setting_default(key);
    if (value.is_number()) {
        const double number = std::trunc(value.get<double>());
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    }
    return fallback.is_number() ? fallback.get<int>() : 0;
}

bool Settings::bool_value(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Json& value = stored(key);
    const Json& fallback = setting_default(key);
    if (value.is_boolean()) return value.get<bool>();
    return fallback.is_boolean() && fallback.get<bool>();
}

Json Settings::object_value(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Json& value = stored(key);
    if (value.is_object()) return value;
    const Json& fallback = setting_default(key);
    return fallback.is_object() ? fallback : Json::object();
}

Json Settings::array_value(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Json& value = stored(key);
    if (value.is_array()) return value;
    const Json& fallback = setting_default(key);
    return fallback.is_array() ? fallback : Json::array();
}

std::optional<double> Settings::optional_number_value(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const Json& value = stored(key);
    if (value.is_number()) return value.get<double>();
    const Json& fallback = setting_default(key);
    if (fallback.is_number()) return fallback.get<double>();
    return std::nullopt;
}

ThemeColors Settings::get_theme_colors() const {
    const std::string name = theme();
    for (const Theme& row : THEMES)
        if (row.name == name) return {row.accent, row.accent_hover};
    return {THEMES[0].accent, THEMES[0].accent_hover};
}

}  // namespace orbalune
