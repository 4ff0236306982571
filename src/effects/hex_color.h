// Colour text "#rrggbb" to bytes or to fractions.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orbalune {

struct Rgb8 {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};

// Leading '#' characters are dropped, then the hexadecimal pairs at 0, 2 and
// 4 are read in either letter case; characters after the sixth are ignored.
// Nothing when fewer than six characters remain or a pair is not hexadecimal.
std::optional<Rgb8> hex_to_rgb(std::string_view color);

// The same bytes divided by 255.
std::optional<std::array<float, 3>> hex_to_rgb01(std::string_view color);

}  // namespace orbalune
