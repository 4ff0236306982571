// Export and import of the shareable settings, and the start-at-logon entry.
#include "config/settings.h"
#include "config/settings_checks.h"
#include "config/settings_keys.h"
#include "platform/autostart.h"
#include "platform/paths.h"

namespace orbalune {
namespace {

std::string display(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

void Settings::export_to_file(const std::filesystem::path& path) const {
    Json out = Json::object();
    {
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        out[std::string(EXPORT_VERSION_KEY)] = std::string(APP_VERSION);
        for (std::string_view key : EXPORT_KEYS) out[std::string(key)] = stored(key);
    }
    if (!platform::write_file_atomically(path, to_file_text(out)))
        throw SettingsFileError("cannot write the export file " + display(path));
}

ImportReport Settings::import_from_file(const std::filesystem::path& path) {
    // A settings export is a few kilobytes: anything huge is not one, and is
    // refused before it is read into memory.
    std::error_code size_error;
    const auto size = std::filesystem::file_size(path, size_error);
    if (!size_error && size > MAX_IMPORT_BYTES) throw SettingsFileError("it is too large to be a settings file");
    const std::optional<std::string> text = read_text_file(path);
    if (!text) throw SettingsFileError("it cannot be read");
    const std::optional<Json> file = parse_object_text(*text);
    if (!file) {
        // Told apart without building the value: accept() keeps no tree.
        if (!Json::accept(*text)) throw SettingsFileError("it is not JSON");
        const auto first = text->find_first_not_of(" \t\r\n");
        if (first == std::string::npos || (*text)[first] != '{')
            throw SettingsFileError("its top level is not an object");
        throw SettingsFileError("it is nested too deeply");
    }

    std::lock_guard<std::recursive_mutex> guard(mutex_);
    // A mode may name a user effect the same file brings along.
    Json shaders = stored("custom_shaders");
    if (auto it = file->find("custom_shaders");
        it != file->end() && !setting_value_problem("custom_shaders", *it, Json::array()))
        shaders = *it;
    ImportReport report;
    Json taken = Json::object();
    for (std::string_view key : EXPORT_KEYS) {
        const auto it = file->find(key);
        if (it == file->end()) continue;
        const std::string name(key);
        if (const auto problem = setting_value_problem(key, *it, shaders)) {
            report.skipped.push_back(name + " (" + *problem + ")");
            continue;
        }
        if (key == "hotkeys") {
            int actions = 0;
            Json merged = merge_hotkeys(stored("hotkeys"), *it, report.skipped, actions);
            if (actions == 0) continue;
            taken[name] = std::move(merged);
        } else {
            // Containers are taken whole, so they replace rather than merge.
            taken[name] = *it;
        }
        ++report.imported;
    }
    if (report.imported == 0) {
        std::string why = "it holds no setting that can be used";
        if (!report.skipped.empty()) why += " (" + report.message().substr(report.message().find("skipped: ")) + ")";
        throw SettingsFileError(why);
    }
    for (auto it = taken.begin(); it != taken.end(); ++it) field(it.key()) = std::move(it.value());
    save();
    return report;
}

std::string ImportReport::message() const {
    std::string out = "Imported " + std::to_string(imported) + (imported == 1 ? " setting" : " settings");
    for (size_t i = 0; i < skipped.size(); ++i) out += (i == 0 ? "; skipped: " : ", ") + skipped[i];
    return out;
}

bool Settings::set_autostart(bool wanted) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const std::filesystem::path executable = platform::executable_path();
    if (wanted && executable.empty()) return false;
    if (!platform::set_autostart_entry(std::string(APP_NAME), wanted, executable)) return false;
    field("autostart") = wanted;
    save();
    return true;
}

bool Settings::restore_autostart_entry() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!autostart()) return false;
    const std::filesystem::path executable = platform::executable_path();
    if (executable.empty() || platform::autostart_entry_runs(std::string(APP_NAME), executable))
        return false;
    return platform::set_autostart_entry(std::string(APP_NAME), true, executable);
}

}  // namespace orbalune
