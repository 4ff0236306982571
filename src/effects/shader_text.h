// Reading an effect's shader file as text before it goes to the driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace orbalune {

// Larger files are not handed to the driver.
inline constexpr std::uintmax_t MAX_SHADER_FILE_BYTES = 1024 * 1024;

struct ShaderText {
    bool ok = false;
    std::string text;   // the file unchanged when ok
    std::string error;  // why it cannot be compiled otherwise
};

// The file's bytes when they are UTF-8 text without NUL characters and at
// most MAX_SHADER_FILE_BYTES long.
ShaderText read_shader_text(const std::filesystem::path& path);

// Whether `text` is well-formed UTF-8 without NUL characters.
bool is_utf8_text(const std::string& text);

}  // namespace orbalune
