#include "effects/hex_color.h"

namespace orbalune {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<int> hex_pair(std::string_view text, size_t at) {
    const int high = hex_digit(text[at]);
    const int low = hex_digit(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    return high * 16 + low;
}

}  // namespace

std::optional<Rgb8> hex_to_rgb(std::string_view color) {
    const size_t first = color.find_first_not_of('#');
    if (first == std::string_view::npos) return std::nullopt;
    color.remove_prefix(first);
    if (color.size() < 6) return std::nullopt;
    const auto r = hex_pair(color, 0), g = hex_pair(color, 2), b = hex_pair(color, 4);
    if (!r || !g || !b) return std::nullopt;
    return Rgb8{*r, *g, *b};
}

std::optional<std::array<float, 3>> hex_to_rgb01(std::string_view color) {
    const auto rgb = hex_to_rgb(color);
    if (!rgb) return std::nullopt;
    return std::array<float, 3>{static_cast<float>(rgb->r / 255.0),
                                static_cast<float>(rgb->g / 255.0),
                                static_cast<float>(rgb->b / 255.0)};
}

}  // namespace orbalune
