// A running overlay's move to a new opacity.
#include <gtest/gtest.h>

#include "overlay/opacity_ease.h"

namespace orbalune {
namespace {

TEST(OpacityEase, MovesLinearlyAndRestartsFromWhatIsShown) {
    OpacityEase ease(255);
    EXPECT_FALSE(ease.easing(0));
    EXPECT_EQ(ease.alpha_at(0), 255);

    ease.set_target(127, 1000);
    const std::pair<double, int> steps[] = {{1000, 255}, {1125, 191}, {1250, 127}, {5000, 127}};
    for (auto [at, alpha] : steps) EXPECT_EQ(ease.alpha_at(at), alpha) << at;
    EXPECT_TRUE(ease.easing(1100));
    EXPECT_FALSE(ease.easing(1250));

    // The same target again changes nothing; a new one starts from the
    // alpha shown at that moment.
    ease.set_target(127, 2000);
    EXPECT_FALSE(ease.easing(2000));
    ease.set_target(255, 3000);
    ease.set_target(0, 3125);  // half-way up: 191 shown
    EXPECT_EQ(ease.alpha_at(3125), 191);
    EXPECT_EQ(ease.alpha_at(3375), 0);
}

}  // namespace
}  // namespace orbalune
