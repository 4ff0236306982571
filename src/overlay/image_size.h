// The pixel size an image file declares in its header, read without decoding
// it, so that an absurdly large picture is refused before it is loaded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace orbalune {

struct ImageSize {
    std::int64_t width = 0, height = 0;
};

// Pictures above this many pixels (about 256 MB decoded) are not loaded.
inline constexpr std::int64_t MAX_IMAGE_PIXELS = 64LL * 1024 * 1024;

// Width and height from a PNG, GIF, BMP or JPEG header; nothing for other
// formats or a header that cannot be read.
std::optional<ImageSize> declared_image_size(const std::filesystem::path& path);

}  // namespace orbalune
