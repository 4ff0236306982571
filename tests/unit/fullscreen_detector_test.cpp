#include "detect/fullscreen_detector.h"

#include <gtest/gtest.h>

#include "platform/child_process.h"

namespace orbalune {
namespace {

// A desktop whose monitors and foreground window the test sets.
class FakeDesktop : public platform::Desktop {
public:
    std::vector<platform::MonitorInfo> monitor_list;
    std::optional<platform::ForegroundWindow> foreground;
    std::vector<platform::MonitorInfo> monitors() override { return monitor_list; }
    std::optional<platform::ForegroundWindow> foreground_window() override { return foreground; }
    // Windows that exist besides the foreground one.
    std::vector<platform::ForegroundWindow> others;
    std::optional<platform::ForegroundWindow> window(std::uintptr_t handle) override {
        if (foreground && foreground->handle == handle) return foreground;
        for (const auto& w : others)
            if (w.handle == handle) return w;
        return std::nullopt;
    }
};

std::shared_ptr<FakeDesktop> three_monitors() {
    auto d = std::make_shared<FakeDesktop>();
    d->monitor_list = {{{0, 0, 1920, 1080}, true},
                       {{1920, 0, 2560, 1440}, false},
                       {{-1280, 0, 1280, 1024}, false}};
    return d;
}

platform::ForegroundWindow window(platform::Rect r, std::string cls = "Game") {
    platform::ForegroundWindow w;
    w.handle = 42;
    w.class_name = std::move(cls);
    w.rect = r;
    w.minimized = false;
    return w;
}

TEST(FullscreenDetector, MatchesRectanglesWithinTolerance) {
    FullscreenDetector detector(three_monitors());
    struct Case {
        platform::Rect rect;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {{1920, 0, 2560, 1440}, 1},          // exact
        {{1930, 10, 2550, 1450}, 1},         // 10 px off everywhere still counts
        {{1931, 0, 2560, 1440}, std::nullopt},  // 11 px off does not
        {{1920, 0, 2571, 1440}, std::nullopt},
        {{-8, -8, 1936, 1096}, std::nullopt},   // 8 px past every edge: 16 px too big
        {{0, 0, 4480, 1440}, std::nullopt},     // spanning two monitors
        {{-1280, 0, 1280, 1024}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detector.is_window_fullscreen(c.rect), c.expected)
            << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
}

TEST(FullscreenDetector, FirstMatchingMonitorWins) {
    auto d = std::make_shared<FakeDesktop>();
    d->monitor_list = {{{0, 0, 1920, 1080}, true}, {{5, 5, 1920, 1080}, false}};
    EXPECT_EQ(FullscreenDetector(d).is_window_fullscreen({3, 3, 1920, 1080}), 0);
}

TEST(FullscreenDetector, ForegroundRules) {
    auto d = three_monitors();
    FullscreenDetector detector(d);

    d->foreground = window({1920, 0, 2560, 1440});
    EXPECT_EQ(detector.get_fullscreen_monitor(), 1);

    d->foreground->minimized = true;
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);

    d->foreground->minimized = std::nullopt;  // unreadable state: the test is skipped
    EXPECT_EQ(detector.get_fullscreen_monitor(), 1);

    for (const char* shell : {"Progman", "WorkerW", "Shell_TrayWnd", "Windows.UI.Core.CoreWindow",
                              "XamlExplorerHostIslandWindow", "MultitaskingViewFrame"}) {
        d->foreground = window({0, 0, 1920, 1080}, shell);
        EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt) << shell;
    }
    // The immersive class is the shell's only in shell processes: a Store
    // game that uses it counts.
    struct Owner {
        const char* process;
        std::optional<int> expected;
    };
    for (const Owner& o : {Owner{"startmenuexperiencehost.exe", std::nullopt},
                           Owner{"searchhost.exe", std::nullopt}, Owner{"explorer.exe", std::nullopt},
                           Owner{"", std::nullopt}, Owner{"forzahorizon5.exe", 0}}) {
        d->foreground = window({0, 0, 1920, 1080}, "Windows.UI.Core.CoreWindow");
        d->foreground->process_name = o.process;
        EXPECT_EQ(detector.get_fullscreen_monitor(), o.expected) << o.process;
    }
    d->foreground = window({0, 0, 1920, 1080}, "Progman");
    d->foreground->process_name = "forzahorizon5.exe";  // other shell classes never count
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);
    d->foreground = window({0, 0, 1920, 1080}, "progman");  // exact, case-sensitive match only
    EXPECT_EQ(detector.get_fullscreen_monitor(), 0);

    d->foreground = window({0, 0, 1920, 1080});
    d->foreground->shell_window = true;  // a desktop or dock window
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);

    d->foreground = std::nullopt;
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);
}

// What the window manager says of a window (X11) against monitor 1
// (1920,0 2560x1440). Windows sets none of these facts: the outer rectangle
// alone decides there, as in the tests above.
TEST(FullscreenDetector, WindowManagerStatesDecideWhichRectangleCounts) {
    auto d = three_monitors();
    FullscreenDetector detector(d);
    const platform::Rect monitor{1920, 0, 2560, 1440};
    // A tiling manager's frame extents: 2 px at the sides and bottom, 18 px on top.
    const platform::Rect framed{1918, -18, 2564, 1460};
    struct Case {
        const char* what;
        platform::Rect rect, client;
        bool fullscreen = false, maximized = false, unmanaged = false, minimized = false;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"fullscreen state, frame extents around it", framed, monitor, true, false, false, false, 1},
        {"the same frame without the state", framed, monitor, false, false, false, false, std::nullopt},
        {"fullscreen state, client 10 px off", framed, {1930, 10, 2550, 1450}, true, false, false, false, 1},
        {"fullscreen state, client 11 px off", framed, {1931, 0, 2560, 1440}, true, false, false, false,
         std::nullopt},
        {"fullscreen state spanning two monitors", {0, 0, 4480, 1440}, {0, 0, 4480, 1440}, true, false,
         false, false, std::nullopt},
        {"fullscreen state, client unknown", monitor, {}, true, false, false, false, 1},
        {"fullscreen and maximised", monitor, monitor, true, true, false, false, 1},
        {"fullscreen state, minimised", framed, monitor, true, false, false, true, std::nullopt},
        // KWin and mutter give a maximised window exactly its monitor, with or
        // without a frame of its own.
        {"maximised both ways, exactly the monitor", monitor, monitor, false, true, false, false,
         std::nullopt},
        {"undecorated, matches", monitor, monitor, false, false, false, false, 1},
        {"undecorated, 10 px off", {1930, 10, 2550, 1450}, {1930, 10, 2550, 1450}, false, false, false,
         false, 1},
        {"undecorated, 11 px off", {1920, 0, 2571, 1440}, {1920, 0, 2571, 1440}, false, false, false, false,
         std::nullopt},
        {"override-redirect, matches", monitor, monitor, false, false, true, false, 1},
        {"override-redirect with a state it set itself", monitor, monitor, false, true, true, false, 1},
        {"override-redirect, 11 px off", {1920, 11, 2560, 1440}, {1920, 11, 2560, 1440}, false, false, true,
         false, std::nullopt},
        {"override-redirect, minimised", monitor, monitor, false, false, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        d->foreground = window(c.rect);
        d->foreground->client_rect = c.client;
        d->foreground->fullscreen_state = c.fullscreen;
        d->foreground->maximized_both = c.maximized;
        d->foreground->unmanaged = c.unmanaged;
        d->foreground->minimized = c.minimized;
        EXPECT_EQ(detector.get_fullscreen_monitor(), c.expected) << c.what;
    }
}

TEST(FullscreenDetector, OwnProcessWindowsLeaveTheAnswerUnchanged) {
    auto d = three_monitors();
    FullscreenDetector detector(d);
    const long overlay_child = 4242;
    detector.set_own_processes([&] { return std::vector<long>{overlay_child}; });
    auto own = [&](platform::Rect r) {
        auto w = window(r, "SDL_app");
        w.handle = 500;
        w.process_id = overlay_child;
        return w;
    };
    auto game = window({1920, 0, 2560, 1440});
    game.handle = 7;
    game.process_id = 77;

    // Nothing fullscreen yet: an overlay covering monitor 0 changes nothing.
    d->foreground = own({0, 0, 1920, 1080});
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);
    // A game on monitor 1, then a click on the overlay of monitor 0 while the
    // game stays.
    d->foreground = game;
    EXPECT_EQ(detector.get_fullscreen_monitor(), 1);
    d->others = {game};
    d->foreground = own({0, 0, 1920, 1080});
    EXPECT_EQ(detector.get_fullscreen_monitor(), 1);
    // The game leaves fullscreen, then ends, while ours is in the foreground.
    d->others[0].rect = {2000, 100, 800, 600};
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);
    d->foreground = game;
    EXPECT_EQ(detector.get_fullscreen_monitor(), 1);
    d->others.clear();
    d->foreground = own({0, 0, 1920, 1080});
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);
    d->foreground = game;
    EXPECT_EQ(detector.get_fullscreen_monitor(), 1);
    d->others = {game};
    d->foreground = own({0, 0, 1920, 1080});
    EXPECT_EQ(detector.get_fullscreen_monitor(), 1);
    // The next foreign window decides afresh.
    d->foreground = window({100, 100, 800, 600});
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);
    d->foreground = own({1920, 0, 2560, 1440});
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);
}

// The active window's monitor, step by step: by its centre (else its
// largest part); our own windows, the desktop and minimised windows keep the
// last other window as the reference, followed where it moves, while it exists.
TEST(FullscreenDetector, ActiveMonitorFollowsTheLastForeignWindow) {
    auto d = three_monitors();
    FullscreenDetector detector(d);
    detector.set_own_processes([] { return std::vector<long>{4242}; });
    auto foreign = [](std::uintptr_t handle, platform::Rect r) {
        auto w = window(r, "Editor");
        w.handle = handle;
        w.process_id = 77;
        return w;
    };
    auto settings_window = window({100, 100, 800, 600}, "Qt");
    settings_window.handle = 900;
    settings_window.process_id = 4242;
    auto desktop = window({-1280, 0, 5760, 1440}, "Desktop");
    desktop.handle = 901;
    desktop.shell_window = true;
    auto minimised = foreign(902, {0, 0, 400, 300});
    minimised.minimized = true;

    struct Step {
        const char* what;
        std::optional<platform::ForegroundWindow> foreground;
        std::vector<platform::ForegroundWindow> others;
        std::optional<int> monitor;
    };
    const Step steps[] = {
        {"nothing active yet", std::nullopt, {}, std::nullopt},
        {"our own window before any other", settings_window, {}, std::nullopt},
        {"a window on monitor 1", foreign(1, {2000, 100, 800, 600}), {}, 1},
        {"straddling 0 and 2, centre on 2", foreign(2, {-1000, 0, 1200, 600}), {}, 2},
        {"centre in no monitor: most of it", foreign(3, {-1280, 1000, 1000, 300}), {}, 2},
        {"the settings window on monitor 0", settings_window, {foreign(3, {-1280, 1000, 1000, 300})}, 2},
        {"meanwhile the reference moved to 1", settings_window, {foreign(3, {2000, 0, 300, 300})}, 1},
        {"the desktop", desktop, {foreign(3, {2000, 0, 300, 300})}, 1},
        {"a minimised window", minimised, {foreign(3, {2000, 0, 300, 300})}, 1},
        {"the reference closed", settings_window, {}, std::nullopt},
        {"a window on monitor 0", foreign(4, {10, 10, 100, 100}), {}, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        d->foreground = step.foreground;
        d->others = step.others;
        EXPECT_EQ(detector.get_active_monitor(), step.monitor);
    }
}

TEST(FullscreenDetector, ThisProcessIsOwnByDefaultAndUnknownOwnersCount) {
    auto d = three_monitors();
    FullscreenDetector detector(d);
    d->foreground = window({0, 0, 1920, 1080});
    d->foreground->process_id = platform::current_process_id();
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);
    d->foreground->process_id = 0;  // owner unknown: judged like any window
    EXPECT_EQ(detector.get_fullscreen_monitor(), 0);
}

TEST(FullscreenDetector, MonitorsAreTakenOnceAtConstruction) {
    auto d = three_monitors();
    FullscreenDetector detector(d);
    d->monitor_list.push_back({{5000, 0, 800, 600}, false});
    d->foreground = window({5000, 0, 800, 600});
    EXPECT_EQ(detector.monitors().size(), 3u);
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);
}

TEST(FullscreenDetector, OtherMonitorsKeepTheirIndices) {
    FullscreenDetector detector(three_monitors());
    const auto others = detector.get_other_monitors(1);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[0].first, 0);
    EXPECT_EQ(others[1].first, 2);
    EXPECT_EQ(others[1].second, (Monitor{-1280, 0, 1280, 1024}));
}

}  // namespace
}  // namespace orbalune
