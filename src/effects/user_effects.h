// The user's own effects: import of a chosen shader file into the user
// shader folder, deletion, and the names and ids derived from file names.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "config/settings_json.h"

namespace orbalune {

class Settings;

// Shows a short message to the user (the on-screen message).
using ShowMessage = std::function<void(const std::string&)>;

// "my_cool_fx2b.frag" -> "My Cool Fx2B": the base name without its last
// extension, underscores as spaces, then title-cased.
std::string title_case_name(const std::filesystem::path& file_name);

// The effect id of a user file name: every ".glsl" removed, then every ".frag".
std::string custom_effect_id(std::string_view file_name);

// What a mode is called wherever it is named: a built-in effect or plain mode
// by its display name, a user effect of `custom_shaders` (the settings list)
// by its title, anything else by its id.
std::string effect_title(std::string_view id, const Json& custom_shaders);

enum class ImportResult { imported, no_main, unreadable, copy_failed };

// Copies the chosen file into the user shader folder under its base name,
// checks it and lists it. Only the chosen file and the user shader folder are
// touched, whatever the name holds.
ImportResult import_shader(Settings& settings, const std::filesystem::path& chosen,
                           const ShowMessage& show_message);

// Removes every list entry of that file name, saves, and deletes the file from
// the user shader folder if it is there.
void delete_shader(Settings& settings, const std::string& file_name);

}  // namespace orbalune
