#include "effects/user_effects.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "config/settings.h"
#include "effects/catalogue.h"
#include "effects/shader_text.h"
#include "platform/utf8_path.h"

namespace orbalune {
namespace fs = std::filesystem;

std::string title_case_name(const fs::path& file_name) {
    std::string name = path_to_utf8(file_name.stem());
    for (char& c : name)
        if (c == '_') c = ' ';
    bool after_letter = false;
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        const bool letter = std::isalpha(u) != 0;
        if (letter) c = static_cast<char>(after_letter ? std::tolower(u) : std::toupper(u));
        after_letter = letter;
    }
    return name;
}

std::string custom_effect_id(std::string_view file_name) {
    std::string id(file_name);
    for (const std::string_view ext : {std::string_view(".glsl"), std::string_view(".frag")}) {
        for (size_t at = id.find(ext); at != std::string::npos; at = id.find(ext, at))
            id.erase(at, ext.size());
    }
    return id;
}

std::string effect_title(std::string_view id, const Json& custom_shaders) {
    if (find_effect(id) == nullptr && !is_legacy_mode(id) && custom_shaders.is_array()) {
        for (const Json& entry : custom_shaders) {
            if (!entry.is_object()) continue;
            const auto file = entry.find("filename");
            const auto name = entry.find("name");
            if (file != entry.end() && file->is_string() && name != entry.end() && name->is_string() &&
                !name->get_ref<const std::string&>().empty() && custom_effect_id(file->get<std::string>()) == id)
                return name->get<std::string>();
        }
    }
    return mode_display_name(id);
}

namespace {

// A plain file name: no folder part, not "." or "..".
bool is_plain_file_name(const fs::path& name) {
    return !name.empty() && name == name.filename() && name != "." && name != "..";
}

}  // namespace

ImportResult import_shader(Settings& settings, const fs::path& chosen,
                           const ShowMessage& show_message) {
    const fs::path file_name = chosen.filename();
    if (!is_plain_file_name(file_name)) return ImportResult::copy_failed;
    const std::string display_name = title_case_name(file_name);
    const fs::path folder = settings.custom_shader_dir();
    const fs::path copy = folder / file_name;

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_regular_file(chosen, ec)) return ImportResult::copy_failed;
    if (!fs::equivalent(chosen, copy, ec)) {
        // Replace a file of that name. Removed first: some standard libraries
        // refuse overwrite_existing on Windows.
        fs::remove(copy, ec);
        if (!fs::copy_file(chosen, copy, ec)) return ImportResult::copy_failed;
        // Keep the file's time stamp, as a copy in a file manager would.
        const auto stamp = fs::last_write_time(chosen, ec);
        if (!ec) fs::last_write_time(copy, stamp, ec);
    }

    // Read and close the copy before any removal: Windows cannot delete an open file.
    std::ostringstream text;
    bool read_ok = false;
    {
        std::ifstream in(copy, std::ios::binary);
        text << in.rdbuf();
        read_ok = static_cast<bool>(in);
    }
    if (!read_ok || !is_utf8_text(text.str())) {
        fs::remove(copy, ec);
        if (show_message) show_message("Failed to read shader file");
        return ImportResult::unreadable;
    }
    if (text.str().find("main") == std::string::npos) {
        fs::remove(copy, ec);
        if (show_message) show_message("Invalid shader: no main function");
        return ImportResult::no_main;
    }
    settings.append_custom_shader(
        Json{{"name", display_name}, {"filename", path_to_utf8(file_name)}});
    if (show_message) show_message("Imported: " + display_name);
    return ImportResult::imported;
}

void delete_shader(Settings& settings, const std::string& file_name) {
    settings.update([&](Json& fields) {
        Json& list = fields["custom_shaders"];
        if (!list.is_array()) return;
        Json kept = Json::array();
        for (const auto& entry : list) {
            const bool same = entry.is_object() && entry.contains("filename") &&
                              entry["filename"].is_string() && entry["filename"] == file_name;
            if (!same) kept.push_back(entry);
        }
        list = std::move(kept);
    });
    const fs::path name = path_from_utf8(file_name);
    if (!is_plain_file_name(name)) return;
    std::error_code ec;
    fs::remove(settings.custom_shader_dir() / name, ec);
}

}  // namespace orbalune
