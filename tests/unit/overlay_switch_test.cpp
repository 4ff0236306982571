// The watch loop's state table, driven tick by tick against a scripted host.
#include <gtest/gtest.h>

#include <string>

#include "overlay/overlay_switch.h"

namespace orbalune {
namespace {

const Monitor MON[3] = {{0, 0, 640, 360}, {640, 0, 640, 360}, {1280, 0, 640, 360}};

// A desktop of three monitors whose fullscreen monitor and `enabled` the
// test sets; records what the tick asked for, in order.
class ScriptedHost : public OverlaySwitchHost {
public:
    bool is_enabled = false;
    std::optional<int> fullscreen;
    bool rules = false;
    bool active = false;
    std::vector<std::string> calls;  // everything but the per-tick reads
    int reloads = 0, applies = 0;

    void reload_settings() override { ++reloads; }
    void apply_settings() override {
        ++applies;
        EXPECT_EQ(applies, reloads) << "settings pushed before they were reloaded";
    }
    bool has_rules() override { return rules; }
    void check_schedules() override { calls.push_back("schedules"); }
    bool enabled() override { return is_enabled; }
    std::optional<int> fullscreen_monitor() override {
        ++fullscreen_reads;
        return fullscreen;
    }
    std::string cover_rule() override { return rule; }
    std::optional<int> active_monitor() override { return active_window; }
    bool idle_cover_on() override { return idle_on; }
    void note_fullscreen(std::optional<int> monitor) override {
        calls.push_back("noted " + (monitor ? std::to_string(*monitor) : std::string("none")));
    }
    std::string rule = "fullscreen";
    std::optional<int> active_window;
    bool idle_on = false;
    int fullscreen_reads = 0;
    std::vector<IndexedMonitor> other_monitors(int index) override {
        std::vector<IndexedMonitor> out;
        for (int i = 0; i < 3; ++i)
            if (i != index) out.emplace_back(i, MON[i]);
        return out;
    }
    void start_overlays(const std::vector<IndexedMonitor>& monitors) override {
        std::string call = "start";
        for (const auto& m : monitors) call += " " + std::to_string(m.first);
        calls.push_back(call);
        active = !monitors.empty();
    }
    void stop_overlays() override {
        calls.push_back("stop");
        active = false;
    }
    bool overlays_active() override { return active; }
    void update_icon(bool on) override { calls.push_back(on ? "icon on" : "icon off"); }
    void refresh_overlays() override { calls.push_back("refresh"); }
    bool refresh_monitors() override { return std::exchange(monitors_changed, false); }
    int monitor_count() override { return monitor_total; }
    void set_status(const std::string& why) override { calls.push_back("status " + why); }

    bool monitors_changed = false;
    int monitor_total = 3;

    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

class OverlaySwitchTest : public ::testing::Test {
protected:
    using Calls = std::vector<std::string>;
    ScriptedHost host;
    std::optional<int> current;
    std::vector<IndexedMonitor> others;
    OverlaySwitch loop{host, current, others};
};

TEST_F(OverlaySwitchTest, StateTable) {
    struct Step {
        const char* what;
        bool enabled;
        std::optional<int> fullscreen;
        std::vector<std::string> calls;
        std::optional<int> current_after;
        size_t covered_after;
    };
    const Step steps[] = {
        {"off stays off", false, 1, {}, std::nullopt, 0},
        {"switched on with a game on 1: same tick", true, 1, {"start 0 2", "icon on"}, 1, 2},
        {"still on 1: running overlays follow the settings", true, 1, {"refresh"}, 1, 2},
        {"game moves to 0", true, 0, {"start 1 2", "icon on"}, 0, 2},
        {"game gone", true, std::nullopt, {"stop", "icon off"}, std::nullopt, 0},
        {"watching, nothing fullscreen", true, std::nullopt, {}, std::nullopt, 0},
        {"game back on 2", true, 2, {"start 0 1", "icon on"}, 2, 2},
        {"switched off while covering", false, 2, {"stop", "icon off"}, std::nullopt, 0},
        {"off, game still there", false, 2, {}, std::nullopt, 0},
        {"on again: covering at once", true, 2, {"start 0 1", "icon on"}, 2, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        host.is_enabled = s.enabled;
        host.fullscreen = s.fullscreen;
        loop.tick();
        EXPECT_EQ(host.take(), s.calls);
        EXPECT_EQ(current, s.current_after);
        EXPECT_EQ(others.size(), s.covered_after);
    }
    EXPECT_EQ(host.reloads, 10);
    EXPECT_EQ(host.applies, 10);
}

// The monitor left uncovered under each cover rule: the fullscreen
// program's, the active window's, or the fullscreen one before the active one.
TEST_F(OverlaySwitchTest, CoverRulesDecideTheMonitorLeftUncovered) {
    struct Step {
        const char* what;
        const char* rule;
        std::optional<int> fullscreen, active_window;
        std::vector<std::string> calls;
    };
    const Step steps[] = {
        {"focus: active on 0", "focus", std::nullopt, 0, {"start 1 2", "icon on"}},
        {"focus: active moves to 2", "focus", std::nullopt, 2, {"start 0 1", "icon on"}},
        {"focus: a fullscreen program elsewhere does not count", "focus", 1, 2, {"refresh"}},
        {"focus: nothing active", "focus", std::nullopt, std::nullopt, {"stop", "icon off"}},
        {"fullscreen: the active window does not count", "fullscreen", std::nullopt, 1, {}},
        {"either: active window alone", "fullscreen_or_focus", std::nullopt, 1, {"start 0 2", "icon on"}},
        {"either: fullscreen first", "fullscreen_or_focus", 0, 1, {"start 1 2", "icon on"}},
        {"either: fullscreen gone, active on 1", "fullscreen_or_focus", std::nullopt, 1,
         {"start 0 2", "icon on"}},
    };
    host.is_enabled = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        host.rule = step.rule;
        host.fullscreen = step.fullscreen;
        host.active_window = step.active_window;
        loop.tick();
        EXPECT_EQ(host.take(), step.calls);
    }
}

// The idle cover learns the fullscreen monitor at every tick while it is on,
// with overlays switched off too; off, the tick asks nothing for it.
TEST_F(OverlaySwitchTest, IdleCoverIsToldTheFullscreenMonitor) {
    host.fullscreen = 2;
    loop.tick();
    EXPECT_EQ(host.fullscreen_reads, 0);
    host.idle_on = true;
    loop.tick();
    EXPECT_EQ(host.take(), Calls{"noted 2"});
    host.is_enabled = true;
    host.fullscreen = std::nullopt;
    loop.tick();
    EXPECT_EQ(host.take(), Calls{"noted none"});
    EXPECT_EQ(host.fullscreen_reads, 2);  // one reading serves both
}

TEST_F(OverlaySwitchTest, OverlaysThatFailedToStartAreRetriedAfterSwitchingOffAndOn) {
    host.is_enabled = true;
    host.fullscreen = 1;
    loop.tick();
    host.take();
    host.active = false;  // every child failed to start
    host.is_enabled = false;
    loop.tick();
    EXPECT_EQ(host.take(), Calls{});
    EXPECT_EQ(current, std::nullopt);
    host.is_enabled = true;
    loop.tick();
    EXPECT_EQ(host.take(), (Calls{"start 0 2", "icon on"}));
}

TEST_F(OverlaySwitchTest, RuleCheckEveryTwentiethTickOnlyWithRules) {
    for (int i = 0; i < 40; ++i) loop.tick();
    EXPECT_EQ(host.take(), Calls{});  // no schedules, no triggers: never
    host.rules = true;
    for (int i = 1; i <= 40; ++i) {
        loop.tick();
        const bool due = i % 20 == 0;
        EXPECT_EQ(host.take(), due ? Calls{"schedules"} : Calls{}) << "tick " << i;
    }
}

TEST_F(OverlaySwitchTest, TicksWokenByTheDesktopDoNotCountTowardTheRuleCheck) {
    host.rules = true;
    for (int i = 0; i < 50; ++i) loop.tick(false);
    EXPECT_EQ(host.take(), Calls{});
    for (int i = 1; i < 20; ++i) loop.tick();
    EXPECT_EQ(host.take(), Calls{});
    loop.tick();
    EXPECT_EQ(host.take(), Calls{"schedules"});
}

// Monitors plugged in or out while overlays run: the overlays follow the new
// layout; with fewer than two monitors they stop, the status says why, and
// nothing starts until a second monitor is back.
TEST_F(OverlaySwitchTest, MonitorLayoutChanges) {
    host.is_enabled = true;
    host.fullscreen = 1;
    loop.tick();
    EXPECT_EQ(host.take(), (Calls{"start 0 2", "icon on"}));

    host.monitors_changed = true;  // rearranged, game still on 1
    loop.tick();
    EXPECT_EQ(host.take(), (Calls{"stop", "icon off", "status ", "start 0 2", "icon on"}));

    host.monitors_changed = true;
    host.monitor_total = 1;
    host.fullscreen = 0;
    loop.tick();
    const std::string paused = OverlaySwitch::too_few_monitors_text(1);
    EXPECT_EQ(host.take(), (Calls{"stop", "icon off", "status " + paused}));
    EXPECT_EQ(current, std::nullopt);
    EXPECT_TRUE(others.empty());
    loop.tick();
    EXPECT_EQ(host.take(), Calls{});  // stays paused

    host.monitors_changed = true;
    host.monitor_total = 2;
    loop.tick();
    EXPECT_EQ(host.take(), (Calls{"status ", "start 1 2", "icon on"}));
    EXPECT_EQ(paused, "Overlays paused: 1 monitor connected, at least 2 needed");
}

}  // namespace
}  // namespace orbalune
