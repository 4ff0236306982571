// Font files of the installed fonts.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace orbalune::platform {

// The file of the installed font whose family is exactly `family` (letter
// case aside); nothing when only a substitute would be found.
// Linux: fontconfig. Windows: the fonts the system lists (machine-wide, then
// the user's own) in their regular face, files in the fonts folder.
std::optional<std::filesystem::path> find_font_family(std::string_view family);

// The file picked for a generic name such as "monospace".
// Linux: fontconfig's match. Windows: the first installed of the usual
// families for "monospace", "sans-serif" and "serif"; any other name is
// looked up as a family.
std::optional<std::filesystem::path> find_font_match(std::string_view pattern);

}  // namespace orbalune::platform
