#include <gtest/gtest.h>

#include "controls/osd_placement.h"

namespace orbalune {
namespace {

using platform::MonitorInfo;
using platform::Rect;

constexpr Rect LEFT{-1280, 0, 1280, 800};
constexpr Rect MIDDLE{0, 0, 1920, 1080};
constexpr Rect RIGHT{1920, 0, 1280, 1024};

TEST(OsdPlacement, PrimaryUnlessTheGameHoldsItWhileOverlaysRun) {
    // Enumeration order: the primary monitor second, as a dock often lists it.
    const std::vector<MonitorInfo> three = {{LEFT, false}, {MIDDLE, true}, {RIGHT, false}};
    struct Case {
        const char* what;
        std::vector<MonitorInfo> monitors;
        OverlayCoverage coverage;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"no overlays, no game", three, {false, std::nullopt, {}}, std::nullopt},
        {"game on the primary, overlays not running", three, {false, MIDDLE, {LEFT, RIGHT}},
         std::nullopt},
        {"game on the primary: first covered in enumeration order", three,
         {true, MIDDLE, {RIGHT, LEFT}}, 0},
        {"game on the primary, only the right one covered", three, {true, MIDDLE, {RIGHT}}, 2},
        {"game on another monitor: primary as usual", three, {true, LEFT, {MIDDLE, RIGHT}},
         std::nullopt},
        {"running without a fullscreen window", three, {true, std::nullopt, {LEFT}}, std::nullopt},
        // A covered list that names the primary itself (a stale start) never
        // puts the message over the game.
        {"covered list holds only the primary", three, {true, MIDDLE, {MIDDLE}}, std::nullopt},
        {"covered monitor no longer listed", three, {true, MIDDLE, {{5000, 0, 800, 600}}},
         std::nullopt},
        {"no primary listed", {{LEFT, false}, {MIDDLE, false}}, {true, MIDDLE, {LEFT}},
         std::nullopt},
        {"single monitor", {{MIDDLE, true}}, {true, MIDDLE, {}}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(osd_monitor_choice(c.monitors, c.coverage), c.expected) << c.what;
}

}  // namespace
}  // namespace orbalune
