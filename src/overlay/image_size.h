// The pixel size an image file declares in its header, read without decoding
// it, so that an absurdly large picture is refused before it is loaded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace orbalune {

struct ImageSize {
    std::int64_t width = 0, height = 0;
};

// Pictures above this many pixels (about 256 MB decoded) are not loaded.
inline constexpr std::int64_t MAX_IMAGE_PIXELS = 64LL * 1024 * 1024;

// Width and height from a PNG, GIF, BMP or JPEG header; nothing for other
// formats or a header that cannot be read.
std::optional<ImageSize> declared_image_size(const std::filesystem::path& path);

// Whether the picture at a path given as UTF-8 text (as the settings and a
// child's start values hold it) declares a size that is refused: none, or
// above MAX_IMAGE_PIXELS. False when the header says nothing.
bool declares_refused_size(std::string_view utf8_path);

}  // namespace orbalune
