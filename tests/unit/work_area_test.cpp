#include <gtest/gtest.h>

#include "platform/work_area.h"

namespace orbalune::platform {
namespace {

// Two monitors side by side, 1280 x 800 each, unless a case says otherwise.
constexpr Rect LEFT{0, 0, 1280, 800};
constexpr Rect RIGHT{1280, 0, 1280, 800};

Strut partial(std::vector<unsigned long> values, int width = 2560, int height = 800) {
    return *strut_from_values(values, width, height);
}

TEST(MonitorWorkArea, StrutsCutOnlyTheMonitorTheyEndOn) {
    struct Case {
        const char* what;
        Rect monitor;
        int width, height;
        std::vector<Strut> struts;
        Rect expected;
    };
    // tint2 along the bottom of the left monitor, 30 high.
    const Strut bottom_left = partial({0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 1279});
    // The same panel announced the old way: the whole bottom edge.
    const Strut bottom_whole = partial({0, 0, 0, 30});
    const Case cases[] = {
        {"no struts", RIGHT, 2560, 800, {}, RIGHT},
        {"bottom panel: its own monitor", LEFT, 2560, 800, {bottom_left}, {0, 0, 1280, 770}},
        {"bottom panel: the other monitor untouched", RIGHT, 2560, 800, {bottom_left}, RIGHT},
        {"whole-edge strut reaches both", RIGHT, 2560, 800, {bottom_whole}, {1280, 0, 1280, 770}},
        // A range that ends one pixel into the right monitor still counts.
        {"range into the neighbour", RIGHT, 2560, 800,
         {partial({0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 1280})}, {1280, 0, 1280, 770}},
        // A left dock on the right monitor reserves all of the left one too
        // (struts run from the screen's edge); it ends on the right one only.
        {"left dock of the right monitor: there", RIGHT, 2560, 800,
         {partial({1328, 0, 0, 0, 0, 799, 0, 0, 0, 0, 0, 0})}, {1328, 0, 1232, 800}},
        {"left dock of the right monitor: not on the left one", LEFT, 2560, 800,
         {partial({1328, 0, 0, 0, 0, 799, 0, 0, 0, 0, 0, 0})}, LEFT},
        // Right and top struts, each on its monitor, both kept.
        {"top bar and right dock together", RIGHT, 2560, 800,
         {partial({0, 0, 24, 0, 0, 0, 0, 0, 1280, 2559, 0, 0}),
          partial({0, 64, 0, 0, 0, 0, 100, 700, 0, 0, 0, 0})},
         {1280, 24, 1216, 776}},
        // A lower monitor beside a taller one: a bottom panel of the tall
        // one stops above the short monitor's bottom edge and leaves it.
        {"panel of the taller monitor", {1280, 0, 1280, 800}, 2560, 1024,
         {partial({0, 0, 0, 30}, 2560, 1024)}, {1280, 0, 1280, 800}},
        {"panel of the shorter monitor", {1280, 0, 1280, 800}, 2560, 1024,
         {partial({0, 0, 0, 254, 0, 0, 0, 0, 0, 0, 1280, 2559}, 2560, 1024)}, {1280, 0, 1280, 770}},
        {"... not the taller one", {0, 0, 1280, 1024}, 2560, 1024,
         {partial({0, 0, 0, 254, 0, 0, 0, 0, 0, 0, 1280, 2559}, 2560, 1024)}, {0, 0, 1280, 1024}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(monitor_work_area(c.monitor, c.width, c.height, c.struts), c.expected) << c.what;
}

TEST(MonitorWorkArea, StrutPropertiesOfOtherLengthsAreNotStruts) {
    EXPECT_FALSE(strut_from_values({0, 0, 30}, 2560, 800));
    EXPECT_FALSE(strut_from_values({}, 2560, 800));
}

TEST(MonitorWorkArea, ListedAreasGoToTheMonitorTheyLieOn) {
    // _GTK_WORKAREAS lists one area per monitor; the order is the window
    // manager's, so each monitor takes the one on it.
    const std::vector<unsigned long> listed{1280, 0, 1280, 800, 0, 27, 1280, 773};
    EXPECT_EQ(listed_work_area(LEFT, listed), (Rect{0, 27, 1280, 773}));
    EXPECT_EQ(listed_work_area(RIGHT, listed), RIGHT);
    EXPECT_FALSE(listed_work_area({3000, 0, 100, 100}, listed));
}

}  // namespace
}  // namespace orbalune::platform
