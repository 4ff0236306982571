#include <gtest/gtest.h>

#include "effects/hex_color.h"

namespace orbalune {
namespace {

TEST(OverlayColors, HexToRgb) {
    EXPECT_EQ(hex_to_rgb("#ff0000"), (Rgb8{255, 0, 0}));
    EXPECT_EQ(hex_to_rgb("#6366F1"), (Rgb8{0x63, 0x66, 0xf1}));
    EXPECT_EQ(hex_to_rgb("##00aBcD"), (Rgb8{0, 0xab, 0xcd}));   // every leading '#'
    EXPECT_EQ(hex_to_rgb("123456"), (Rgb8{0x12, 0x34, 0x56}));   // no '#'
    EXPECT_EQ(hex_to_rgb("#123456zz"), (Rgb8{0x12, 0x34, 0x56}));  // tail ignored
}

TEST(OverlayColors, TextThatIsNotAColourGivesNothing) {
    for (const char* bad : {"", "#", "#fff", "#12345", "#gg0000", "red", "#12 456"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(hex_to_rgb(bad));
        EXPECT_FALSE(hex_to_rgb01(bad));
    }
}

TEST(OverlayColors, HexToRgb01DividesBy255) {
    const auto c = hex_to_rgb01("#ff8000");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ((*c)[0], 1.0f);
    EXPECT_FLOAT_EQ((*c)[1], 128 / 255.0f);
    EXPECT_FLOAT_EQ((*c)[2], 0.0f);
}

}  // namespace
}  // namespace orbalune
