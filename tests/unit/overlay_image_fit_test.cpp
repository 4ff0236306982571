#include <gtest/gtest.h>

#include "overlay/image_fit.h"

namespace orbalune {
namespace {

// Placements the pixel test on the desktop does not reach: pictures taller
// than the window, larger than it unscaled, and odd leftovers.
TEST(OverlayImageFit, PlacementsKeepTheShapeAndStayInside) {
    struct Case {
        const char* fit;
        int iw, ih, w, h;
        ImagePlacement expected;
    };
    const Case cases[] = {
        // Portrait on landscape: the middle band is cut out / pillarboxed.
        {"fill", 100, 200, 640, 360, {{0, 72, 100, 56}, {0, 0, 640, 360}}},
        {"fit", 100, 200, 640, 360, {{0, 0, 100, 200}, {230, 0, 180, 360}}},
        // Larger than the window: its middle, unscaled; the odd pixel to the end.
        {"center", 1001, 501, 640, 360, {{180, 70, 640, 360}, {0, 0, 640, 360}}},
        {"center", 11, 3, 640, 360, {{0, 0, 11, 3}, {314, 178, 11, 3}}},
        // A picture of the window's shape covers it whatever the fit.
        {"fill", 320, 180, 640, 360, {{0, 0, 320, 180}, {0, 0, 640, 360}}},
        {"fit", 320, 180, 640, 360, {{0, 0, 320, 180}, {0, 0, 640, 360}}},
        // A one-pixel-high strip still shows at least a row.
        {"fit", 5000, 1, 640, 360, {{0, 0, 5000, 1}, {0, 179, 640, 1}}},
        {"", 7, 7, 640, 360, {{0, 0, 7, 7}, {0, 0, 640, 360}}},
    };
    for (const auto& c : cases) {
        const ImagePlacement p = place_image(c.fit, c.iw, c.ih, c.w, c.h);
        const auto text = [](const PixelRect& r) {
            return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                   std::to_string(r.h);
        };
        EXPECT_EQ(p, c.expected) << c.fit << " " << c.iw << "x" << c.ih << ": " << text(p.source)
                                 << " -> " << text(p.target);
    }
}

}  // namespace
}  // namespace orbalune
