// Font files found through fontconfig.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace orbalune {

// The file of the installed font whose family is exactly `family` (letter
// case aside); nothing when only a substitute would be found.
std::optional<std::filesystem::path> find_font_family(std::string_view family);

// The file fontconfig picks for a generic name such as "monospace".
std::optional<std::filesystem::path> find_font_match(std::string_view pattern);

}  // namespace orbalune
