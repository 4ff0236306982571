// Start-up on a real X desktop: one instance only, the monitor notice, the
// quiet start at login, the settings file of a first start, and fullscreen
// detection against a real window manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "config/settings_keys.h"
#include "detect/fullscreen_detector.h"
#include "support/test_env.h"
#include "support/x11/test_desktop.h"
#include "support/x11/placed_window.h"

// Last: Xlib's macros (None, Bool, Status) clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::vector<std::string> app_env(const TempDir& appdata) {
    return {"APPDATA=" + appdata.path().string()};
}

TEST(Startup, FirstStartWritesEveryKeyAndSecondInstanceExitsAtOnce) {
    TestDesktop desktop({.monitors = 3});
    TempDir appdata;
    // A file that says enabled: every run starts with overlays off.
    write_file(appdata.path() / "Orbalune" / "settings.json", R"({"enabled": true, "mine": 7})");
    Process first({app_executable().string()}, app_env(appdata), appdata.path() / "first.log");
    const fs::path file = appdata.path() / "Orbalune" / "settings.json";
    ASSERT_TRUE(wait_until(
        [&] {
            const auto j = nlohmann::ordered_json::parse(read_file(file), nullptr, false);
            return j.is_object() && j.contains("mode") && j["enabled"] == false;
        },
        20s));
    const auto saved = nlohmann::ordered_json::parse(read_file(file));
    EXPECT_EQ(saved["mine"], 7);  // a key the record does not own survives
    // Every key of the record plus the foreign one.
    for (const auto& key : setting_keys()) EXPECT_TRUE(saved.contains(key.name)) << key.name;
    EXPECT_EQ(saved.size(), setting_keys().size() + 1);
    EXPECT_TRUE(fs::is_directory(appdata.path() / "Orbalune" / "shaders"));

    Process second({app_executable().string()}, app_env(appdata));
    EXPECT_EQ(second.wait(20s), 0);
    EXPECT_TRUE(first.running());
    // The lock lives beside the settings file: another session's runtime
    // folder does not make a second instance that fights over the file.
    TempDir other_runtime;
    auto other_env = app_env(appdata);
    other_env.push_back("XDG_RUNTIME_DIR=" + other_runtime.path().string());
    Process third({app_executable().string()}, other_env);
    EXPECT_EQ(third.wait(20s), 0);
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(fs::exists(appdata.path() / "Orbalune" / "OrbaluneSingleInstance.lock"));
    first.kill_now(15);
    first.wait(10s);
}

// The ids of the settings windows on screen (the wide visible "Orbalune"
// windows, at least 400 px: on a small monitor the window fills the work
// area), one per line.
std::string settings_window_ids() {
    return run(
        "for id in $(xdotool search --onlyvisible --name '^Orbalune$' 2>/dev/null); do "
        "w=$(xwininfo -id $id | awk '/Width:/ {print $2}'); "
        "[ \"$w\" -ge 400 ] && echo $id; done");
}

TEST(Startup, StartAtLoginIsQuietAndWaitsInTheTrayForASecondMonitor) {
    TestDesktop desktop({.monitors = 2, .tray = true});
    // The second monitor is not there yet (it wakes late).
    run("xrandr --delmonitor MON2");
    ASSERT_EQ(run("xrandr --listmonitors | head -1"), "Monitors: 1\n");
    TempDir appdata;
    const fs::path log = appdata.path() / "app.log";
    Process app({app_executable().string(), "--autostart"}, app_env(appdata), log);
    ASSERT_TRUE(wait_until([&] { return read_file(log).find("waiting in the tray") != std::string::npos; }, 20s))
        << read_file(log);
    EXPECT_TRUE(app.running());
    EXPECT_EQ(run("xdotool search --onlyvisible --name '^Orbalune$' 2>/dev/null"), "");

    run("xrandr --setmonitor MON2 640/169x360/95+640+0 none");
    const fs::path file = appdata.path() / "Orbalune" / "settings.json";
    ASSERT_TRUE(wait_until([&] { return read_file(log).find("starting") != std::string::npos && fs::exists(file); },
                           20s))
        << read_file(log);
    // Started (the record is written), it shows no splash and no window: a
    // plain start has its splash up a tenth of a second into its event loop.
    ASSERT_TRUE(wait_until(
        [&] {
            const auto j = nlohmann::ordered_json::parse(read_file(file), nullptr, false);
            return j.is_object() && j.contains("mode");
        },
        20s));
    EXPECT_FALSE(wait_until(
        [] { return !run("xdotool search --onlyvisible --name 'Orbalune' 2>/dev/null").empty(); }, 5s));
    EXPECT_TRUE(app.running());
    app.kill_now(15);
    app.wait(10s);
}

TEST(Startup, SecondLaunchShowsTheRunningInstancesWindow) {
    TestDesktop desktop({.monitors = 2});
    TempDir appdata;
    Process first({app_executable().string()}, app_env(appdata), appdata.path() / "first.log");
    ASSERT_TRUE(wait_for_settings_window(30s)) << read_file(appdata.path() / "first.log");
    // A start while the first one runs and shows its window: it stays one.
    Process early({app_executable().string()}, app_env(appdata));
    EXPECT_EQ(early.wait(20s), 0);

    // Closed to the tray, as the user does with its close box.
    const std::string id = settings_window_ids();
    ASSERT_EQ(std::count(id.begin(), id.end(), '\n'), 1) << id;
    run("wmctrl -i -c " + id);
    ASSERT_TRUE(wait_until([] { return settings_window_ids().empty(); }, 10s));

    // Started again from the menu: the second start exits, the window returns
    // in front with the focus.
    Process second({app_executable().string()}, app_env(appdata));
    EXPECT_EQ(second.wait(20s), 0);
    EXPECT_TRUE(wait_for_settings_window(10s));
    // The same window (not a second one built beside it), active.
    EXPECT_EQ(settings_window_ids(), id);
    EXPECT_TRUE(wait_until([&] { return run("xdotool getactivewindow") == id; }, 10s));
    EXPECT_TRUE(first.running());
    first.kill_now(15);
    EXPECT_TRUE(first.wait(10s).has_value());
    // The request socket goes with the instance.
    EXPECT_FALSE(fs::exists(appdata.path() / "Orbalune" / "OrbaluneSingleInstance.sock"));
}

TEST(Startup, OneMonitorShowsTheNoticeAndExitsWithOne) {
    TestDesktop desktop({.monitors = 1, .size = "800x600"});
    TempDir appdata;
    Process app({app_executable().string()}, app_env(appdata));
    std::string window;
    ASSERT_TRUE(wait_until(
        [&] {
            window = run("xdotool search --onlyvisible --name '^Orbalune$' 2>/dev/null | head -1");
            while (!window.empty() && window.back() == '\n') window.pop_back();
            return !window.empty();
        },
        20s));
    // Centred on the primary screen: left = 400 - 200, top = 300 - 100.
    const std::string geometry = run("xwininfo -id " + window + " | grep -E 'Width|Height'");
    EXPECT_NE(geometry.find("Width: 400"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Height: 200"), std::string::npos) << geometry;
    // The close box dismisses it.
    run("wmctrl -c Orbalune");
    EXPECT_EQ(app.wait(20s), 1);
    EXPECT_FALSE(fs::exists(appdata.path() / "Orbalune" / "settings.json"));
}

TEST(Startup, NoDisplayExitsWithOneSilently) {
    TempDir appdata;
    ScopedEnv no_display("DISPLAY", std::nullopt);
    Process app({app_executable().string()}, app_env(appdata), appdata.path() / "out.log");
    EXPECT_EQ(app.wait(20s), 1);
    EXPECT_EQ(read_file(appdata.path() / "out.log"), "");
}

TEST(Startup, DetectorSeesAWindowMadeFullscreenOnTheSecondMonitorAndNotAMaximisedOne) {
    TestDesktop desktop({.monitors = 3});
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    // On the second monitor, where it asks to be.
    const Window w = testing::map_placed_window(dpy, 700, 40, 200, 150, 0);

    FullscreenDetector detector;
    ASSERT_EQ(detector.monitors().size(), 3u);
    const std::string id = std::to_string(w);
    // Wait until the window manager manages (frames) the window.
    ASSERT_TRUE(wait_until([&] { return run("wmctrl -l").find("0x") != std::string::npos; }, 10s))
        << run("wmctrl -l 2>&1; xwininfo -root -tree 2>&1");
    run("wmctrl -i -a " + id);
    run("wmctrl -i -r " + id + " -b add,fullscreen");
    EXPECT_TRUE(wait_until([&] { return detector.get_fullscreen_monitor() == 1; }, 10s));
    const auto info = detector.get_foreground_window_info();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->class_name, "Game");
    EXPECT_EQ(info->rect, (platform::Rect{640, 0, 640, 360}));
    EXPECT_EQ(info->client_rect, (platform::Rect{640, 0, 640, 360}));
    EXPECT_TRUE(info->fullscreen_state);
    EXPECT_FALSE(info->maximized_both);
    EXPECT_FALSE(info->unmanaged);

    // Back to a framed window: its outer rectangle includes the frame and is
    // no longer fullscreen.
    run("wmctrl -i -r " + id + " -b remove,fullscreen");
    EXPECT_TRUE(wait_until([&] { return !detector.get_fullscreen_monitor().has_value(); }, 10s));
    // Maximised both ways it never counts, whatever its rectangle (openbox
    // leaves its frame inside the monitor; KWin and mutter give it exactly
    // the monitor).
    run("wmctrl -i -r " + id + " -b add,maximized_vert,maximized_horz");
    EXPECT_TRUE(wait_until(
        [&] {
            const auto now = detector.get_foreground_window_info();
            return now && now->maximized_both && !now->fullscreen_state;
        },
        10s));
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);

    // A window the window manager does not manage is told apart.
    XSetWindowAttributes unmanaged{};
    unmanaged.override_redirect = True;
    const Window popup = XCreateWindow(dpy, DefaultRootWindow(dpy), 1280, 0, 640, 360, 0, CopyFromParent,
                                       InputOutput, CopyFromParent, CWOverrideRedirect, &unmanaged);
    XMapWindow(dpy, popup);
    XSync(dpy, False);
    const auto popup_info = platform::make_desktop()->window(popup);
    ASSERT_TRUE(popup_info.has_value());
    EXPECT_TRUE(popup_info->unmanaged);
    EXPECT_EQ(FullscreenDetector::rect_to_match(*popup_info), (platform::Rect{1280, 0, 640, 360}));
    XDestroyWindow(dpy, popup);
    XDestroyWindow(dpy, w);
    XCloseDisplay(dpy);
}

}  // namespace
}  // namespace orbalune::testing
