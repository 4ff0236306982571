// Conversions between UTF-8 text and file-system paths (paths are UTF-16 on
// Windows; C++20 spells UTF-8 as char8_t).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orbalune {

inline std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string path_to_utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace orbalune
