#include "overlay/image_size.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>

#include "platform/utf8_path.h"

namespace orbalune {
namespace {

std::uint32_t big_endian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

std::uint32_t little_endian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Walks the JPEG markers up to the first start-of-frame.
std::optional<ImageSize> jpeg_size(std::ifstream& in) {
    in.seekg(2);
    unsigned char marker[4];
    for (int guard = 0; guard < 10000 && in.read(reinterpret_cast<char*>(marker), 4); ++guard) {
        if (marker[0] != 0xFF) return std::nullopt;
        const int type = marker[1];
        const std::uint32_t length = big_endian(marker + 2, 2);
        const bool start_of_frame = type >= 0xC0 && type <= 0xCF && type != 0xC4 &&
                                    type != 0xC8 && type != 0xCC;
        if (start_of_frame) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), 5)) return std::nullopt;
            return ImageSize{big_endian(frame + 3, 2), big_endian(frame + 1, 2)};
        }
        if (length < 2) return std::nullopt;
        in.seekg(length - 2, std::ios::cur);
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> declared_image_size(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 26> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) {
        if (in.gcount() < 10) return std::nullopt;
        in.clear();
    }
    const unsigned char* p = h.data();
    static constexpr unsigned char PNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::equal(PNG, PNG + 8, p)) return ImageSize{big_endian(p + 16, 4), big_endian(p + 20, 4)};
    if (p[0] == 'G' && p[1] == 'I' && p[2] == 'F')
        return ImageSize{little_endian(p + 6, 2), little_endian(p + 8, 2)};
    if (p[0] == 'B' && p[1] == 'M') {
        const auto height = static_cast<std::int32_t>(little_endian(p + 22, 4));
        return ImageSize{static_cast<std::int32_t>(little_endian(p + 18, 4)), std::abs(std::int64_t{height})};
    }
    if (p[0] == 0xFF && p[1] == 0xD8) return jpeg_size(in);
    return std::nullopt;
}

bool declares_refused_size(std::string_view utf8_path) {
    // Through the UTF-8 path helper: a narrow string would be read in the
    // ANSI code page on Windows, miss a folder such as "Jürgen", and let the
    // picture through unchecked.
    const auto size = declared_image_size(path_from_utf8(utf8_path));
    return size && (size->width <= 0 || size->height <= 0 || size->width * size->height > MAX_IMAGE_PIXELS);
}

}  // namespace orbalune
