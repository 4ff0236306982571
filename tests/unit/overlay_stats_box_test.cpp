#include <gtest/gtest.h>

#include "overlay/stats_box.h"

namespace orbalune {
namespace {

using Lines = std::vector<std::string>;

TEST(OverlayStatsBox, LinesShowTemperaturesOnlyAboveZero) {
    EXPECT_EQ(stats_lines(12.4f, 55.6f, -1.0f, 0.0f), (Lines{"CPU: 12%", "RAM: 56%"}));
    EXPECT_EQ(stats_lines(0, 0, 0, 0), (Lines{"CPU: 0%", "RAM: 0%"}));
    EXPECT_EQ(stats_lines(100, 99.9f, 61.2f, 48.7f),
              (Lines{"CPU: 100%", "RAM: 100%", "GPU: 61C", "TEMP: 49C"}));
    EXPECT_EQ(stats_lines(1, 2, 0.0f, 0.4f), (Lines{"CPU: 1%", "RAM: 2%", "TEMP: 0C"}));
}

TEST(OverlayStatsBox, HalvesRoundToEven) {
    EXPECT_EQ(stats_lines(0.5f, 1.5f, 2.5f, 3.5f),
              (Lines{"CPU: 0%", "RAM: 2%", "GPU: 2C", "TEMP: 4C"}));
    EXPECT_EQ(stats_lines(42.5f, 43.5f, 0, 0), (Lines{"CPU: 42%", "RAM: 44%"}));
}

TEST(OverlayStatsBox, HeightFollowsTheLineCount) {
    EXPECT_EQ(stats_box_rect(2, "top_left", 640, 360).height, 52);
    EXPECT_EQ(stats_box_rect(4, "top_left", 640, 360).height, 88);
    EXPECT_EQ(stats_box_rect(2, "top_left", 640, 360).width, 110);
}

TEST(OverlayStatsBox, Corners) {
    struct Case {
        const char* corner;
        int x, y;
    };
    // 1920 x 1080 with three lines: box height 70.
    for (const Case c : {Case{"top_left", 10, 10}, Case{"top_right", 1800, 10},
                         Case{"bottom_left", 10, 1000}, Case{"bottom_right", 1800, 1000},
                         Case{"middle", 1800, 1000}, Case{"", 1800, 1000}}) {
        SCOPED_TRACE(c.corner);
        EXPECT_EQ(stats_box_rect(3, c.corner, 1920, 1080), (platform::Rect{c.x, c.y, 110, 70}));
    }
}

}  // namespace
}  // namespace orbalune
