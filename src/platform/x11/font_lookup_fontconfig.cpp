#include "platform/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <string>

namespace orbalune::platform {
namespace {

struct Match {
    std::optional<std::filesystem::path> file;
    std::string family;
};

Match match(std::string_view name) {
    Match result;
    if (!FcInit()) return result;
    const std::string text(name);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str()));
    if (pattern == nullptr) return result;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome = FcResultNoMatch;
    if (FcPattern* font = FcFontMatch(nullptr, pattern, &outcome)) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file)
            result.file = std::filesystem::path(reinterpret_cast<const char*>(file));
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family)
            result.family = reinterpret_cast<const char*>(family);
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    return result;
}

}  // namespace

std::optional<std::filesystem::path> find_font_family(std::string_view family) {
    const Match m = match(family);
    if (!m.file) return std::nullopt;
    const std::string wanted(family);
    if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(m.family.c_str()),
                           reinterpret_cast<const FcChar8*>(wanted.c_str())) != 0)
        return std::nullopt;
    return m.file;
}

std::optional<std::filesystem::path> find_font_match(std::string_view pattern) {
    return match(pattern).file;
}

}  // namespace orbalune::platform
