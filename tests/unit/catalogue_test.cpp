#include "effects/catalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace orbalune {

TEST(Catalogue, CountsAndOrders) {
    EXPECT_EQ(SHADER_MODES.front(), "black_cherry_cosmos");
    EXPECT_EQ(SHADER_MODES.back(), "hazy_bloom");
    EXPECT_EQ(std::set<std::string_view>(SHADER_MODES.begin(), SHADER_MODES.end()).size(), 50u);
    EXPECT_EQ(MODE_DISPLAY_NAMES.size(), 53u);
    // Gallery order starts with the four calm uncategorised effects.
    EXPECT_EQ(EFFECT_CATEGORIES[0].id, "quiet_contours");
    EXPECT_EQ(EFFECT_CATEGORIES[3].id, "hazy_bloom");
    EXPECT_EQ(EFFECT_CATEGORIES[49].id, "crimson_ink");
    int fluid = 0;
    std::string_view last_fluid;
    for (const auto& e : EFFECT_CATEGORIES) {
        EXPECT_FALSE(e.id.empty());
        if (e.category == "Fluid") {
            ++fluid;
            last_fluid = e.id;
        }
    }
    EXPECT_EQ(fluid, 14);
    EXPECT_EQ(last_fluid, "crimson_ink");
}

TEST(Catalogue, DisplayNames) {
    EXPECT_EQ(mode_display_name("nebula_veil"), "Woven Veil");
    EXPECT_EQ(mode_display_name("aurora_drift"), "Aurora Drift");
    EXPECT_EQ(mode_display_name("custom_image"), "Custom Image");
    EXPECT_EQ(mode_display_name("ripples"), "ripples");
    EXPECT_TRUE(is_legacy_mode("static_color"));
    EXPECT_FALSE(is_shader_mode("particles"));
}

}  // namespace orbalune
