// Export and import of the shareable settings, and the start-at-logon entry.
#include "config/settings.h"
#include "config/settings_keys.h"
#include "platform/autostart.h"
#include "platform/paths.h"
#include "platform/utf8_path.h"

#include <cstdint>
#include <cstdio>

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

void Settings::import_from_file(const std::filesystem::path& path) {
    // A settings export is a few kilobytes: anything huge is not one, and is
    // refused before it is read into memory.
    std::error_code size_error;
    const auto size = std::filesystem::file_size(path, size_error);
    if (!size_error && size > MAX_IMPORT_BYTES)
        throw SettingsFileError(display(path) + " is too large to be a settings file");
    const std::optional<std::string> text = read_text_file(path);
    if (!text) throw SettingsFileError("cannot read " + display(path));
    const std::optional<Json> file = parse_object_text(*text);
    if (!file) throw SettingsFileError(display(path) + " does not hold a JSON object");

    // Values are taken whole, so containers are replaced rather than merged.
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    for (std::string_view key : EXPORT_KEYS)
        if (auto it = file->find(key); it != file->end()) field(key) = *it;
    save();
}

namespace {

// The start-at-logon entry's name: a portable copy has its own (named after
// its folder), so that it and an installed copy do not take each other's.
std::string autostart_entry_name() {
    const auto portable = portable_data_dir();
    if (!portable) return std::string(APP_NAME);
    std::uint32_t hash = 2166136261u;
    for (const char c : path_to_utf8(portable->lexically_normal())) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    return std::string(APP_NAME) + " Portable " + hex;
}

}  // namespace

bool Settings::set_autostart(bool wanted) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    const std::filesystem::path executable = platform::executable_path();
    if (wanted && executable.empty()) return false;
    if (!platform::set_autostart_entry(autostart_entry_name(), wanted, executable)) return false;
    field("autostart") = wanted;
    save();
    return true;
}

bool Settings::restore_autostart_entry() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!autostart()) return false;
    const std::filesystem::path executable = platform::executable_path();
    if (executable.empty() || platform::autostart_entry_runs(autostart_entry_name(), executable))
        return false;
    return platform::set_autostart_entry(autostart_entry_name(), true, executable);
}

}  // namespace orbalune
