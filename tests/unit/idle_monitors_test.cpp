// Which monitors the idle cover covers, as the pointer moves over time.
#include "overlay/idle_monitors.h"

#include <gtest/gtest.h>

namespace orbalune {
namespace {

using namespace std::chrono_literals;

const std::vector<Monitor> THREE = {{0, 0, 640, 360}, {640, 0, 640, 360}, {1280, 0, 640, 360}};

TEST(IdleMonitors, MonitorsThePointerLeftAloneLongEnough) {
    struct Step {
        const char* what;
        std::chrono::seconds at;
        std::optional<platform::Point> pointer;
        std::vector<int> idle;
    };
    const Step steps[] = {
        {"start: counting begins for all", 0s, platform::Point{100, 100}, {}},
        {"just short of the limit", 59s, platform::Point{100, 100}, {}},
        {"the limit: the other two", 60s, platform::Point{100, 100}, {1, 2}},
        {"onto monitor 2: uncovered at once", 61s, platform::Point{1300, 10}, {1}},
        {"back on 0: 2 was seen a moment ago", 62s, platform::Point{639, 359}, {1}},
        {"unreadable pointer: monitor 0 counts down too", 100s, std::nullopt, {1}},
        {"in no monitor", 122s, platform::Point{5000, 5000}, {0, 1, 2}},
        {"on monitor 1's first pixel", 123s, platform::Point{640, 0}, {0, 2}},
    };
    IdleMonitors tracker;
    const auto start = IdleMonitors::Clock::time_point{} + 1000s;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(tracker.update(start + step.at, step.pointer, THREE, 60s), step.idle);
    }
}

TEST(IdleMonitors, ANewMonitorListOrAResetStartsCountingAfresh) {
    IdleMonitors tracker;
    const auto t0 = IdleMonitors::Clock::time_point{} + 1000s;
    const platform::Point on_0{1, 1};
    tracker.update(t0, on_0, THREE, 10s);
    EXPECT_EQ(tracker.update(t0 + 10s, on_0, THREE, 10s), (std::vector<int>{1, 2}));
    const std::vector<Monitor> two(THREE.begin(), THREE.begin() + 2);
    EXPECT_TRUE(tracker.update(t0 + 11s, on_0, two, 10s).empty());
    EXPECT_EQ(tracker.update(t0 + 21s, on_0, two, 10s), std::vector<int>{1});
    tracker.reset();
    EXPECT_TRUE(tracker.update(t0 + 22s, on_0, two, 10s).empty());
}

}  // namespace
}  // namespace orbalune
