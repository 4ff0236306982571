#include <gtest/gtest.h>

#include "overlay/fade.h"

namespace orbalune {
namespace {

TEST(OverlayFade, ZeroOrNegativeDurationJumpsToTheClampedEnd) {
    for (int duration : {0, -5}) {
        const FadePlan plan = fade_plan(0, 200, duration);
        EXPECT_EQ(plan.alphas, std::vector<int>{200});
        EXPECT_EQ(plan.step_ms, 0.0);
    }
    EXPECT_EQ(fade_plan(0, 400, 0).alphas, std::vector<int>{255});
    EXPECT_EQ(fade_plan(0, -3, 0).alphas, std::vector<int>{0});
}

TEST(OverlayFade, StepTable) {
    struct Case {
        int duration, values;
        double step_ms;
    };
    for (const Case c : {Case{15, 2, 15.0}, Case{500, 32, 500.0 / 31}, Case{2000, 126, 16.0}}) {
        SCOPED_TRACE(c.duration);
        const FadePlan plan = fade_plan(0, 255, c.duration);
        ASSERT_EQ(plan.alphas.size(), static_cast<size_t>(c.values));
        EXPECT_DOUBLE_EQ(plan.step_ms, c.step_ms);
        EXPECT_EQ(plan.alphas.front(), 0);
        EXPECT_EQ(plan.alphas.back(), 255);
        for (size_t i = 1; i < plan.alphas.size(); ++i)
            EXPECT_LE(plan.alphas[i - 1], plan.alphas[i]);
    }
}

TEST(OverlayFade, ValuesAreTruncatedTowardZero) {
    // 500 ms, 0 -> 127: value i is int(127 * i / 31).
    const FadePlan in = fade_plan(0, 127, 500);
    EXPECT_EQ(in.alphas[1], 4);    // 4.09
    EXPECT_EQ(in.alphas[30], 122);  // 122.9
    // Fading out: 255 - 255 * 1/31 = 246.77 -> 246.
    const FadePlan out = fade_plan(255, 0, 500);
    EXPECT_EQ(out.alphas[1], 246);
    EXPECT_EQ(out.alphas.back(), 0);
}

TEST(OverlayFade, FinalAlphaTruncatesAndClamps) {
    EXPECT_EQ(final_alpha(0.5), 127);
    EXPECT_EQ(final_alpha(1.0), 255);
    EXPECT_EQ(final_alpha(0.1), 25);
    EXPECT_EQ(final_alpha(1.7), 255);
    EXPECT_EQ(final_alpha(-0.2), 0);
}

}  // namespace
}  // namespace orbalune
