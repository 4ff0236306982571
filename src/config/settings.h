// The settings record: every user setting, kept in one JSON file per user.
//
// Each field holds the JSON value stored in the file, taken as stored. Typed
// readers return the key's default when the stored value has another JSON
// type, so a hand-edited file can never make a reader fail. Every change is
// made together with its save under the record's re-entrant lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/settings_constants.h"
#include "config/settings_json.h"

namespace orbalune {

// An export or import that could not be completed; nothing was changed.
class SettingsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What an import took: how many keys, and the keys (or hotkey actions) left
// as they were, each with why ("opacity (not a number)").
struct ImportReport {
    int imported = 0;
    std::vector<std::string> skipped;
    // "Imported 24 settings; skipped: mode (not an effect), opacity (not a number)"
    std::string message() const;
};

struct ThemeColors {
    std::string_view accent;
    std::string_view accent_hover;
};

// What one monitor shows: its own record while per-monitor settings are on,
// else the global values.
struct MonitorSettings {
    std::string mode;
    double opacity = DEFAULT_OPACITY;
    std::string static_color;
    std::string custom_image_path;
};

struct EffectAudio {
    bool enabled = false;
    double strength = 1.0;
};

// Something about the settings file the user must be told.
struct SettingsNotice {
    enum class Kind {
        // A file that could not be parsed was kept beside the new one at `path`
        // before a save replaced it.
        KEPT_UNREADABLE_FILE,
        // Saves fail (folder read-only or full): the record runs on its
        // in-memory values. Told once until a save succeeds again.
        SAVES_FAILING,
        // A hand-edited value outside what `key` allows (`value` is its JSON
        // text) reads as the key's default. Told once for each bad value.
        BAD_VALUE,
    };
    Kind kind;
    std::filesystem::path path;
    std::string key{};
    std::string value{};
};

class Settings {
public:
    // Sets every field to its default, creates the config and shader folders
    // (located from the environment now), then loads the file.
    Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    const std::filesystem::path& config_dir() const { return config_dir_; }
    const std::filesystem::path& config_file() const { return config_file_; }
    const std::filesystem::path& custom_shader_dir() const { return custom_shader_dir_; }
    // Whether the file held no value for `key` when the record was made:
    // there was no file, or it was read and lacked the key. A file that
    // could not be read is taken to have held every key (what it held is
    // unknown). Later saves do not change the answer.
    bool unset_at_start(std::string_view key) const;

    // Refreshes every field from the file, all or nothing; a missing key gets
    // its default. A missing, unreadable or non-object file changes nothing,
    // and so does a file left unchanged since a save that failed (the record
    // keeps the values it could not write).
    void load();
    // Writes every field into the file, keeping the keys the record does not
    // own in their places. A file that exists but cannot be parsed is first
    // kept beside it (see SettingsNotice); when that fails the file is left
    // alone. Failures raise a notice once and are otherwise silent.
    void save();

    // Receives every notice from now on, and those raised before it was set
    // (the first load and save happen before the application can show
    // anything). Called on the saving thread with the record's lock held: it
    // must only hand the notice on, never wait.
    void set_notice_handler(std::function<void(const SettingsNotice&)> handler);

    // Holds the record's lock for a sequence of reads and changes.
    std::unique_lock<std::recursive_mutex> lock() const {
        return std::unique_lock<std::recursive_mutex>(mutex_);
    }
    // Applies `change(Json& fields)` to a copy of all fields and, unless it
    // throws, makes the copy the record and saves, all under the lock. Inside
    // the change the record's readers still see the values from before it, and
    // the change must not call the record's changing operations (theirs would
    // be overwritten by the copy).
    template <class F>
    void update(F&& change);

    // The stored value of a key the record owns (std::invalid_argument otherwise).
    Json get(std::string_view key) const;
    // Sets a key the record owns and saves.
    void set(std::string_view key, Json value);
    // All fields, in table order.
    Json fields() const;

    // Typed readers: the stored value, or the key's default when the stored
    // JSON type is wrong.
    std::string string_value(std::string_view key) const;
    double number_value(std::string_view key) const;
    int int_value(std::string_view key) const;  // also whole parts of fractional numbers
    bool bool_value(std::string_view key) const;
    Json object_value(std::string_view key) const;
    Json array_value(std::string_view key) const;
    std::optional<double> optional_number_value(std::string_view key) const;  // null: nullopt

    std::string mode() const { return string_value("mode"); }
    double opacity() const { return number_value("opacity"); }
    bool enabled() const { return bool_value("enabled"); }
    bool autostart() const { return bool_value("autostart"); }
    std::string accent_color() const { return string_value("accent_color"); }
    std::string static_color() const { return string_value("static_color"); }
    std::string custom_image_path() const { return string_value("custom_image_path"); }
    // One of IMAGE_FITS; any other stored text reads as the default.
    std::string custom_image_fit() const {
        return std::string(image_fit_or_default(string_value("custom_image_fit")));
    }
    std::string theme() const { return string_value("theme"); }
    std::string ui_mode() const { return string_value("ui_mode"); }
    int overlay_fps() const { return int_value("overlay_fps"); }
    bool overlay_vsync() const { return bool_value("overlay_vsync"); }
    double overlay_render_scale() const { return number_value("overlay_render_scale"); }
    Json monitor_settings() const { return object_value("monitor_settings"); }
    bool per_monitor_enabled() const { return bool_value("per_monitor_enabled"); }
    Json profiles() const { return object_value("profiles"); }
    std::string active_profile() const { return string_value("active_profile"); }
    Json hotkeys() const { return object_value("hotkeys"); }
    int transition_duration() const { return int_value("transition_duration"); }
    Json schedules() const { return array_value("schedules"); }
    Json app_triggers() const { return array_value("app_triggers"); }
    Json custom_shaders() const { return array_value("custom_shaders"); }
    bool audio_reactive() const { return bool_value("audio_reactive"); }
    bool stats_enabled() const { return bool_value("stats_enabled"); }
    std::string stats_position() const { return string_value("stats_position"); }
    bool system_widget_enabled() const { return bool_value("system_widget_enabled"); }
    std::string system_widget_position() const { return string_value("system_widget_position"); }
    int system_widget_monitor() const { return int_value("system_widget_monitor"); }
    std::optional<double> system_widget_custom_x() const {
        return optional_number_value("system_widget_custom_x");
    }
    std::optional<double> system_widget_custom_y() const {
        return optional_number_value("system_widget_custom_y");
    }
    Json system_widget_metrics() const { return object_value("system_widget_metrics"); }
    double system_widget_opacity() const { return number_value("system_widget_opacity"); }
    bool system_widget_compact() const { return bool_value("system_widget_compact"); }
    bool system_widget_click_through() const { return bool_value("system_widget_click_through"); }
    // One of COVER_RULES (load replaces anything else by the default).
    std::string cover_rule() const;
    // 0 (off) or 1..IDLE_COVER_MAX_MINUTES.
    int idle_cover_minutes() const;
    std::string idle_cover_mode() const { return string_value("idle_cover_mode"); }

    // The THEMES row named by `theme`, or the `ice` row.
    ThemeColors get_theme_colors() const;

    // Per-effect tuning.
    std::optional<Json> effect_palette(std::string_view effect_id) const;  // an object, or nothing
    void set_effect_palette(std::string_view effect_id, Json palette);      // saves
    void remove_effect_palette(std::string_view effect_id);                 // saves
    EffectAudio get_effect_audio(std::string_view effect_id) const;
    void set_effect_audio(std::string_view effect_id, std::optional<bool> enabled,
                          std::optional<double> strength);
    double get_effect_speed(std::string_view effect_id) const;
    void set_effect_speed(std::string_view effect_id, double speed);

    // Per-monitor records, by enumeration index. A record written keeps the
    // identity of the monitor now at its index (adopt_monitor_identities).
    MonitorSettings get_monitor_settings(int index) const;
    void set_monitor_setting(int index, std::string_view field, Json value);
    // The identities of the monitors listed now, by index ("" where unknown):
    // records move to where their monitor is (migrate_monitor_records) and
    // the file is saved when one did.
    void adopt_monitor_identities(const std::vector<std::string>& identities);

    // Named profiles: snapshots of mode, opacity, enabled, per-monitor records,
    // colour, picture and audio_reactive.
    void save_profile(std::string_view name);
    bool load_profile(std::string_view name);  // false: no profile of that name
    void delete_profile(std::string_view name);
    std::vector<std::string> get_profile_names() const;

    // Appends a user effect record ({name, filename}) and saves.
    void append_custom_shader(Json record);

    // Export and import of the shareable keys; throw SettingsFileError, whose
    // text says why ("it is not JSON"), when nothing was changed.
    // An import file larger than MAX_IMPORT_BYTES is refused unread. Each
    // imported key is taken only when its value passes the checks of
    // settings_checks.h (hotkeys action by action); a file with no value
    // that passes is refused.
    static constexpr std::uintmax_t MAX_IMPORT_BYTES = 16u * 1024 * 1024;
    void export_to_file(const std::filesystem::path& path) const;
    ImportReport import_from_file(const std::filesystem::path& path);

    // Writes or removes the start-at-logon entry; on success records the
    // state and saves. Returns false, changing nothing, on failure.
    bool set_autostart(bool wanted);
    // Keeps a switched-on entry true at start: when the entry is missing
    // (an uninstall removed it) or starts another program (the folder
    // moved), it is written again for this executable. True when it was.
    bool restore_autostart_entry();

private:
    const Json& stored(std::string_view key) const;  // lock held
    Json& field(std::string_view key);               // lock held; the key must be owned
    Json& container(std::string_view key);           // lock held; replaces a non-object
    const Json* entry(std::string_view container_key, std::string_view name) const;  // lock held

    mutable std::recursive_mutex mutex_;
    std::vector<std::string> monitor_identities_;  // as last adopted
    std::filesystem::path config_dir_;
    std::filesystem::path config_file_;
    std::filesystem::path custom_shader_dir_;
    // The file as parsed object for its exact text, kept from the last load
    // or save: an unchanged file (every watch tick) is not parsed again.
    const Json* parse_file(const std::string& text);  // lock held

    // Keeps the unparsable settings file beside it under a dated name; false
    // when it could not be kept (the file must then not be replaced).
    bool keep_unparsable_file(const std::optional<std::string>& text);  // lock held
    void save_failed();           // lock held
    void notify(SettingsNotice notice);  // lock held
    // Tells each hand-edited value that its key does not allow once; it is
    // kept, as values of a wrong type are, and its reader gives the default.
    void check_values(const Json& fresh);  // lock held
    // Removes temporary files that a save killed half-way left behind.
    void remove_save_leftovers();

    Json fields_;  // every owned key, in table order
    std::vector<std::string> unset_at_start_;  // owned keys the file lacked when the record was made
    std::string file_text_;
    Json file_json_;
    // The last save failed: the record holds values the file lacks.
    bool unsaved_ = false;
    std::string kept_text_;  // the unparsable text kept last
    std::function<void(const SettingsNotice&)> notice_handler_;
    std::vector<SettingsNotice> pending_notices_;
    Json reported_bad_values_ = Json::object();  // key to the bad value told last
};

// A portable copy: a file "portable.txt" or a folder "data" beside the
// executable. Its settings, user shaders and log then live in that "data"
// folder (given here), not in the user's application-data folders.
std::optional<std::filesystem::path> portable_data_dir();
// The settings folder and the user shader folder, worked out as a Settings
// record does, without loading or creating anything (overlay children).
std::filesystem::path settings_dir_path();
// The main process's log file: "orbalune.log" in the "Orbalune" folder of
// the local application-data folder (Windows: %LOCALAPPDATA%, so the log
// stays off a roaming profile; Linux: beside the settings); in a portable
// copy beside the settings.
std::filesystem::path log_file_path();
std::filesystem::path custom_shader_dir_path();

template <class F>
void Settings::update(F&& change) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Json changed = fields_;
    std::forward<F>(change)(changed);
    if (!changed.is_object()) throw std::invalid_argument("settings fields must stay an object");
    fields_ = std::move(changed);
    save();
}

}  // namespace orbalune
