// The whole application on a three-monitor test desktop: a window made
// fullscreen on monitor 1 brings overlay children on monitors 0 and 2 within
// a tick; leaving fullscreen removes them; quitting or killing the
// application leaves no child (and, for a normal quit, no shared memory).
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>
#include <sstream>

#include "controls/key_names.h"
#include "platform/global_keys.h"
#include "platform/rect.h"
#include "support/test_env.h"
#include "support/x11/test_desktop.h"
#include "support/x11/placed_window.h"

// After the test framework, whose names Xlib's macros would clash with.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

using Rect = orbalune::platform::Rect;
const Rect MONITOR[3] = {{0, 0, 640, 360}, {640, 0, 640, 360}, {1280, 0, 640, 360}};

std::vector<std::string> command_line(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::vector<std::string> args;
    std::string arg;
    while (std::getline(in, arg, '\0')) args.push_back(arg);
    return args;
}

// The overlay children of `app`: pid and the monitor each one covers.
std::vector<std::pair<pid_t, Rect>> overlay_children(pid_t app) {
    std::vector<std::pair<pid_t, Rect>> out;
    for (pid_t pid : child_pids(app)) {
        const auto args = command_line(pid);
        if (args.size() < 3 || args[1] != "--overlay-child") continue;
        const auto values = Json::parse(args[2], nullptr, false);
        if (!values.is_array() || values.empty()) continue;
        const auto& m = values[0];
        out.emplace_back(pid, Rect{m.value("x", 0), m.value("y", 0), m.value("width", 0),
                                   m.value("height", 0)});
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second.x < b.second.x; });
    return out;
}

bool alive(pid_t pid) { return !process_gone(pid); }

int final_alpha_of(double opacity) { return static_cast<int>(255 * opacity); }

std::vector<std::string> shared_blocks_of(pid_t app) {
    std::vector<std::string> out;
    const std::string mark = "_" + std::to_string(app) + "_";
    for (const auto& e : fs::directory_iterator("/dev/shm")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("orbalune_", 0) == 0 && name.find(mark) != std::string::npos)
            out.push_back(name);
    }
    return out;
}

// Overlay windows (override-redirect: no window manager lists them) whose
// rectangle is exactly `r`.
bool window_covers(const Rect& r) {
    std::istringstream lines(run("xwininfo -root -children 2>/dev/null"));
    const std::string geometry = std::to_string(r.width) + "x" + std::to_string(r.height) + "+" +
                                 std::to_string(r.x) + "+" + std::to_string(r.y) + " ";
    std::string line;
    while (std::getline(lines, line))
        if (line.find("\"Orbalune Overlay\"") != std::string::npos && line.find(geometry) != std::string::npos)
            return true;
    return false;
}

// The active window's id, as wmctrl and xdotool print it (decimal).
std::string active_window() {
    std::string id = run("xdotool getactivewindow 2>/dev/null");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
}

// The decimal id of the overlay window of process `pid` (_NET_WM_PID), or "".
std::string window_of(pid_t pid) {
    std::string id = run("xdotool search --all --pid " + std::to_string(pid) +
                         " --name 'Orbalune Overlay' 2>/dev/null | head -1");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
}

// The decimal id of the window with the keyboard focus.
std::string focused_window() {
    std::string id = run("xdotool getwindowfocus 2>/dev/null");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
}

// A plain X window standing in for a game.
class GameWindow {
public:
    // By default on the second monitor, where it asks to be.
    explicit GameWindow(int x = 700, int y = 40) : display_(XOpenDisplay(nullptr)) {
        if (!display_) throw std::runtime_error("no display");
        window_ = testing::map_placed_window(display_, x, y, 200, 150, 0x202020);
    }
    ~GameWindow() {
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    std::string id() const { return std::to_string(window_); }
    void fullscreen(bool on) {
        run("wmctrl -i -a " + id());
        run("wmctrl -i -r " + id() + " -b " + (on ? "add" : "remove") + ",fullscreen");
    }

private:
    Display* display_;
    Window window_;
};

class WatchApp : public ::testing::Test {
protected:
    void SetUp() override {
        // The window manager takes its keys a moment after it is up; the
        // application tests them at start.
        wait_until([] { return platform::combination_taken_elsewhere(MODIFIER_CTRL | MODIFIER_ALT, "left"); },
                   5s);
        // "enabled" is forced off and saved at start: the saved file shows
        // the application is up. Hotkeys found in the file stay where the
        // window manager holds them.
        write_file(file(), R"({"enabled": true, "mode": "static_color", "static_color": "#ff0000",
                               "opacity": 1.0, "transition_duration": 0,
                               "hotkeys": {"toggle": "ctrl+alt+d", "opacity_up": "ctrl+alt+up",
                                           "opacity_down": "ctrl+alt+down",
                                           "next_profile": "ctrl+alt+right",
                                           "prev_profile": "ctrl+alt+left"}})");
        app = std::make_unique<Process>(std::vector<std::string>{executable().string()},
                                        environment(), appdata.path() / "out.log");
        // Ready once it has written its file back with every key.
        ASSERT_TRUE(wait_until(
            [&] {
                const auto j = Json::parse(read_file(file()), nullptr, false);
                return j.is_object() && j.contains("overlay_fps") && j["enabled"] == false;
            },
            20s))
            << log();
        // The settings window opens at start and takes the focus: the game
        // comes after it, as for a user.
        ASSERT_TRUE(wait_for_settings_window(20s)) << log();
    }
    void TearDown() override {
        if (app && app->running()) {
            app->kill_now(9);
            app->wait(10s);
        }
        for (const auto& name : shared_blocks_of(app->pid())) fs::remove(fs::path("/dev/shm") / name);
    }

    virtual fs::path executable() { return app_executable(); }
    virtual std::vector<std::string> environment() const {
        return {"APPDATA=" + appdata.path().string()};
    }

    fs::path file() const { return appdata.path() / "Orbalune" / "settings.json"; }
    void edit(const std::function<void(Json&)>& change) {
        auto j = Json::parse(read_file(file()));
        change(j);
        write_file(file(), j.dump(2));
    }
    std::string log() const { return read_file(appdata.path() / "out.log"); }
    // Switched on the way a user's hand edit would: the next tick reads it.
    void enable() {
        auto j = Json::parse(read_file(file()));
        j["enabled"] = true;
        write_file(file(), j.dump(2));
    }
    // Fullscreen on monitor 1 with overlays switched on: two children, on 0 and 2.
    void cover_monitors_0_and_2() {
        game.fullscreen(true);
        enable();
        ASSERT_TRUE(wait_until([&] { return overlay_children(app->pid()).size() == 2; }, 10s)) << log();
        // The window manager may still be mapping the windows: wait for them to settle.
        auto children = overlay_children(app->pid());
        wait_until(
            [&] {
                children = overlay_children(app->pid());
                return children.size() == 2 && children[0].second == MONITOR[0] &&
                       children[1].second == MONITOR[2];
            },
            10s);
        ASSERT_EQ(children.size(), 2u);
        EXPECT_EQ(children[0].second, MONITOR[0]);
        EXPECT_EQ(children[1].second, MONITOR[2]);
    }

    TestDesktop desktop{{.monitors = 3}};
    TempDir appdata;
    GameWindow game;
    std::unique_ptr<Process> app;
};

TEST_F(WatchApp, FullscreenBringsOverlaysOnTheOtherMonitorsAndLeavingRemovesThem) {
    cover_monitors_0_and_2();
    // The children's windows cover exactly their monitors, in colour; the
    // game's monitor is left alone.
    EXPECT_TRUE(wait_until([] { return window_covers(MONITOR[0]) && window_covers(MONITOR[2]); }, 10s))
        << run("xwininfo -root -children") << log();
    EXPECT_TRUE(wait_until(
        [] {
            const auto left = screen_pixel(320, 180), right = screen_pixel(1600, 180);
            return left && right && left->r > 200 && left->g < 40 && right->r > 200 && right->g < 40;
        },
        10s));
    const auto middle = screen_pixel(960, 180);
    ASSERT_TRUE(middle.has_value());
    EXPECT_LT(middle->r, 100);
    // Shown without activation: the game keeps the focus.
    EXPECT_EQ(active_window(), game.id());

    const auto children = overlay_children(app->pid());
    game.fullscreen(false);
    EXPECT_TRUE(wait_until([&] { return overlay_children(app->pid()).empty(); }, 10s)) << log();
    // A child being killed drops its command line before it ends: it leaves
    // the list a moment before it is gone.
    for (const auto& [pid, rect] : children) EXPECT_TRUE(wait_until([&] { return !alive(pid); }, 5s));

    // Fullscreen again: new children.
    game.fullscreen(true);
    EXPECT_TRUE(wait_until([&] { return overlay_children(app->pid()).size() == 2; }, 10s)) << log();
}

// A new settings file's mode names no effect: the overlays are black and
// no failure is told, while a mode naming a missing file still is.
TEST_F(WatchApp, FirstRunModeIsQuietBlack) {
    edit([](Json& j) { j["mode"] = "particles"; });
    cover_monitors_0_and_2();
    EXPECT_TRUE(wait_until(
        [] {
            const auto p = screen_pixel(320, 180);
            return p && p->r < 10 && p->g < 10 && p->b < 10;
        },
        10s));
    // Switched to a missing user effect, the failure is told: it shows
    // that a report would have come through by now.
    edit([](Json& j) { j["mode"] = "gone_user_effect"; });
    EXPECT_TRUE(wait_until([&] { return log().find("gone_user_effect") != std::string::npos; }, 10s))
        << log();
    EXPECT_EQ(log().find("\u201cparticles\u201d could not start"), std::string::npos) << log();
}

TEST_F(WatchApp, FocusedOverlayIsNotTakenForAGame) {
    cover_monitors_0_and_2();
    ASSERT_TRUE(wait_until([] { return window_covers(MONITOR[0]); }, 10s)) << run("xwininfo -root -children");
    const auto children = overlay_children(app->pid());
    // A click on the overlay of monitor 0 gives it the keyboard (no window
    // manager makes it the active window): a window exactly the size of its
    // monitor.
    std::string overlay;
    ASSERT_TRUE(wait_until([&] { return !(overlay = window_of(children[0].first)).empty(); }, 10s));
    run("xdotool mousemove 320 180 click 1");
    ASSERT_TRUE(wait_until([&] { return focused_window() == overlay; }, 10s)) << focused_window();
    // Two ticks later the same overlays still cover monitors 0 and 2; taken
    // for a game, or taken for no window at all, the overlays would have
    // moved or been started again.
    std::this_thread::sleep_for(3500ms);
    EXPECT_EQ(focused_window(), overlay);
    EXPECT_EQ(overlay_children(app->pid()), children) << log();
}

// The decimal id of the settings window (the wide one titled "Orbalune"), or "".
std::string settings_window_id() {
    return run("for id in $(xdotool search --onlyvisible --name '^Orbalune$' 2>/dev/null); do "
               "[ \"$(xwininfo -id $id | awk '/Width:/ {print $2}')\" -ge 400 ] && echo $id; done | "
               "head -1 | tr -d '\\n'");
}

// Which monitors show the red overlay, read at their centres (the test
// windows stay clear of them).
std::vector<bool> red_monitors() {
    std::vector<bool> out;
    for (const Rect& m : MONITOR) {
        const auto p = screen_pixel(m.x + m.width / 2, m.y + m.height / 2);
        out.push_back(p && p->r > 200 && p->g < 40 && p->b < 40);
    }
    return out;
}

// The focus rule: every monitor but the active window's is covered, the
// covered set following the active window; the settings window, active on
// top of that, changes nothing.
TEST_F(WatchApp, FocusRuleCoversEveryMonitorButTheActiveWindows) {
    GameWindow left(60, 40), right(1340, 40);
    edit([](Json& j) {
        j["cover_rule"] = "focus";
        j["enabled"] = true;
    });
    struct Step {
        const GameWindow* window;
        std::vector<bool> red;
    };
    const Step steps[] = {
        {&left, {false, true, true}}, {&right, {true, true, false}}, {&game, {true, false, true}},
        {&right, {true, true, false}}};
    for (const Step& step : steps) {
        SCOPED_TRACE("active window " + step.window->id());
        run("wmctrl -i -a " + step.window->id());
        EXPECT_TRUE(wait_until([&] { return red_monitors() == step.red; }, 10s))
            << ::testing::PrintToString(red_monitors()) << log();
        EXPECT_EQ(overlay_children(app->pid()).size(), 2u);
    }
    const auto children = overlay_children(app->pid());
    const std::string window = settings_window_id();
    ASSERT_FALSE(window.empty());
    run("wmctrl -i -a " + window);
    ASSERT_TRUE(wait_until([&] { return active_window() == window; }, 10s)) << active_window();
    // A foreground change wakes a tick at once; two timed ticks later the
    // same children still cover the same monitors.
    std::this_thread::sleep_for(3500ms);
    // (It opens on the left monitor: counted, it would move the covers.)
    EXPECT_EQ(red_monitors(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(overlay_children(app->pid()), children) << log();
}

// Overlays switched off, the idle cover on with its minute shortened to a
// second: the pointer parked on monitor 0 leaves 1 and 2 covered; moving it
// onto 2 uncovers 2 and leaves 1 covered.
class WatchAppIdleCover : public WatchApp {
protected:
    std::vector<std::string> environment() const override {
        auto env = WatchApp::environment();
        env.push_back("ORBALUNE_IDLE_COVER_MINUTE_MS=1000");
        return env;
    }
};

TEST_F(WatchAppIdleCover, MonitorsThePointerLeftAreCoveredUntilItComesBack) {
    run("xdotool mousemove 320 180");
    edit([](Json& j) {
        j["idle_cover_minutes"] = 2;
        j["idle_cover_mode"] = "static_color";
    });
    EXPECT_TRUE(wait_until([] { return red_monitors() == std::vector<bool>{false, true, true}; }, 15s))
        << ::testing::PrintToString(red_monitors()) << log();
    EXPECT_EQ(overlay_children(app->pid()).size(), 2u);
    run("xdotool mousemove 1600 180");
    EXPECT_TRUE(wait_until([] { return red_monitors() == std::vector<bool>{false, true, false}; }, 10s))
        << ::testing::PrintToString(red_monitors()) << log();
    EXPECT_EQ(overlay_children(app->pid()).size(), 1u);
    // Switched off: the covers go.
    edit([](Json& j) { j["idle_cover_minutes"] = 0; });
    EXPECT_TRUE(wait_until([&] { return overlay_children(app->pid()).empty(); }, 10s)) << log();
}

TEST_F(WatchApp, PoliteQuitLeavesNoChildAndNoSharedMemory) {
    cover_monitors_0_and_2();
    const auto children = overlay_children(app->pid());
    // Audio levels, statistics, and one control block per child.
    EXPECT_EQ(shared_blocks_of(app->pid()).size(), 4u);
    app->kill_now(SIGTERM);
    EXPECT_TRUE(app->wait(15s).has_value()) << log();
    for (const auto& [pid, rect] : children) EXPECT_TRUE(wait_until([&] { return !alive(pid); }, 10s));
    EXPECT_EQ(shared_blocks_of(app->pid()), std::vector<std::string>{});
}

TEST_F(WatchApp, KilledApplicationTakesItsChildrenAlong) {
    cover_monitors_0_and_2();
    const auto children = overlay_children(app->pid());
    app->kill_now(SIGKILL);
    app->wait(10s);
    for (const auto& [pid, rect] : children) EXPECT_TRUE(wait_until([&] { return !alive(pid); }, 10s));
}

TEST_F(WatchApp, ChildKilledFromOutsideIsReplacedOnlyAtTheNextChange) {
    cover_monitors_0_and_2();
    const auto children = overlay_children(app->pid());
    ::kill(children[0].first, SIGKILL);
    ASSERT_TRUE(wait_until([&] { return overlay_children(app->pid()).size() == 1; }, 10s)) << log();
    // Nothing restarts it while the game stays fullscreen.
    std::this_thread::sleep_for(4s);
    const auto now = overlay_children(app->pid());
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].first, children[1].first);
    // Leaving fullscreen stops the rest cleanly.
    game.fullscreen(false);
    EXPECT_TRUE(wait_until([&] { return overlay_children(app->pid()).empty(); }, 10s)) << log();
    EXPECT_TRUE(app->running());
}

// The window of an overlay child and its _NET_WM_WINDOW_OPACITY as an alpha
// 0..255 (-1 while unknown).
int window_alpha_of(pid_t pid) {
    std::string id = run("xdotool search --all --pid " + std::to_string(pid) +
                         " --name 'Orbalune Overlay' 2>/dev/null | head -1");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    if (id.empty()) return -1;
    const std::string out = run("xprop -id " + id + " _NET_WM_WINDOW_OPACITY 2>/dev/null");
    const auto eq = out.find("= ");
    if (eq == std::string::npos) return -1;
    return static_cast<int>(std::stoul(out.substr(eq + 2)) * 255.0 / 0xffffffffUL + 0.5);
}

std::vector<pid_t> pids_of(const std::vector<std::pair<pid_t, Rect>>& children) {
    std::vector<pid_t> out;
    for (const auto& [pid, rect] : children) out.push_back(pid);
    return out;
}

// A combination the window manager owns (openbox switches workspaces with
// Ctrl+Alt+arrows) and the user kept is found at registration and told once.
TEST_F(WatchApp, HotkeysOwnedByAnotherProgramAreReported) {
    const std::string tail = " are also used by another program";
    ASSERT_TRUE(wait_until([&] { return log().find(tail) != std::string::npos; }, 10s)) << log();
    const std::string out = log();
    EXPECT_EQ(out.find(tail), out.rfind(tail)) << out;  // told once
    const std::string line = out.substr(out.find("Hotkeys "), out.find(tail) - out.find("Hotkeys "));
    for (const char* combination : {"ctrl+alt+left", "ctrl+alt+right", "ctrl+alt+up", "ctrl+alt+down"})
        EXPECT_NE(line.find(std::string("\u201c") + combination + "\u201d"), std::string::npos) << line;
    EXPECT_EQ(line.find("ctrl+alt+d\u201d"), std::string::npos) << line;
}

// Changes reach overlays that run: the opacity live, a new picture by a
// restart at the next tick.
TEST_F(WatchApp, SettingsChangesReachRunningOverlays) {
    cover_monitors_0_and_2();
    const auto children = pids_of(overlay_children(app->pid()));
    ASSERT_TRUE(wait_until([&] { return window_alpha_of(children[0]) == 255; }, 10s));

    edit([](Json& j) { j["opacity"] = 0.5; });
    EXPECT_TRUE(wait_until([&] {
        return window_alpha_of(children[0]) == 127 && window_alpha_of(children[1]) == 127;
    }, 10s)) << window_alpha_of(children[0]);
    EXPECT_EQ(pids_of(overlay_children(app->pid())), children);  // not restarted

    edit([](Json& j) { j["static_color"] = "#0000ff"; });
    EXPECT_TRUE(wait_until(
        [] {
            const auto p = screen_pixel(320, 180);
            return p && p->b > 200 && p->r < 40;
        },
        10s))
        << log();
    const auto now = pids_of(overlay_children(app->pid()));
    ASSERT_EQ(now.size(), 2u);
    for (pid_t pid : children) EXPECT_TRUE(wait_until([&] { return !alive(pid); }, 5s));
}

// Tuning edits reach running effect overlays without restarting them: a new
// speed and a new brightness keep the children, which draw the brightness on
// their next frames.
TEST_F(WatchApp, TuningChangesReachRunningOverlaysWithoutARestart) {
    fs::create_directories(appdata.path() / "Orbalune" / "shaders");
    write_file(appdata.path() / "Orbalune" / "shaders" / "test_tuning.glsl",
               "#version 330 core\n"
               "uniform float uBrightness;\n"
               "out vec4 fragColor;\n"
               "void main() { fragColor = vec4(0.5 * uBrightness, 0.0, 0.0, 1.0); }\n");
    edit([](Json& j) { j["mode"] = "test_tuning"; });
    cover_monitors_0_and_2();
    const auto red_near = [](int x, int value) {
        const auto p = screen_pixel(x, 180);
        return p && std::abs(p->r - value) <= 3 && p->g < 10;
    };
    ASSERT_TRUE(wait_until([&] { return red_near(320, 128) && red_near(1600, 128); }, 15s)) << log();
    const auto children = pids_of(overlay_children(app->pid()));

    // A speed drag: a new value every 80 ms across the range, the covered
    // monitors sampled in between. They show the effect throughout, never
    // the desktop under a restarting overlay.
    int samples = 0, desktop_seen = 0;
    for (int step = 0; step <= 25; ++step) {
        edit([step](Json& j) { j["effect_speed"]["test_tuning"] = 0.1 + step * 0.116; });
        for (const auto deadline = std::chrono::steady_clock::now() + 80ms;
             std::chrono::steady_clock::now() < deadline;) {
            for (int x : {320, 1600}) {
                const auto p = screen_pixel(x, 180);
                ++samples;
                if (!p || p->r < 100) ++desktop_seen;
            }
        }
    }
    EXPECT_EQ(desktop_seen, 0) << "of " << samples << " samples";
    EXPECT_EQ(pids_of(overlay_children(app->pid())), children);

    edit([](Json& j) {
        j["effect_speed"]["test_tuning"] = 2.5;
        j["effect_palettes"]["test_tuning"] = {{"brightness", 2.0}};
    });
    EXPECT_TRUE(wait_until([&] { return red_near(320, 255) && red_near(1600, 255); }, 10s)) << log();
    EXPECT_EQ(pids_of(overlay_children(app->pid())), children);  // not restarted
    for (pid_t pid : children) EXPECT_TRUE(alive(pid));
}

// Monitors unplugged and plugged in while overlays run: the overlays follow
// the layout; with one monitor left they stop, the application says why and
// lives on.
TEST_F(WatchApp, OverlaysFollowMonitorsPluggedInAndOut) {
    cover_monitors_0_and_2();
    run("xrandr --delmonitor MON3");
    EXPECT_TRUE(wait_until(
        [&] {
            const auto c = overlay_children(app->pid());
            return c.size() == 1 && c[0].second == MONITOR[0];
        },
        10s))
        << log();

    run("xrandr --delmonitor MON2");
    EXPECT_TRUE(wait_until([&] { return overlay_children(app->pid()).empty(); }, 10s)) << log();
    EXPECT_TRUE(wait_until(
        [&] { return log().find("Overlays paused: 1 monitor connected, at least 2 needed") != std::string::npos; },
        10s))
        << log();
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(app->running());
    EXPECT_TRUE(overlay_children(app->pid()).empty());

    // Back to two: the game (which the window manager may have moved to the
    // first monitor) is covered around again.
    run("xrandr --setmonitor MON2 640/169x360/95+640+0 none");
    game.fullscreen(true);
    EXPECT_TRUE(wait_until(
        [&] {
            const auto c = overlay_children(app->pid());
            return c.size() == 1 && (c[0].second == MONITOR[0] || c[0].second == MONITOR[1]);
        },
        10s))
        << log() << run("xrandr --listmonitors");
    EXPECT_TRUE(app->running());
}

// Timed ticks minutes apart: whatever happens after the first one can only
// come from desktop events and hotkeys.
class WatchAppOnEvents : public WatchApp {
protected:
    std::vector<std::string> environment() const override {
        auto env = WatchApp::environment();
        env.push_back("ORBALUNE_CHECK_INTERVAL_MS=600000");
        return env;
    }
};

TEST_F(WatchAppOnEvents, FullscreenAndHotkeysActWithoutTheTimedTick) {
    run("xdotool key ctrl+alt+d");  // the toggle hotkey: on
    ASSERT_TRUE(wait_until([&] { return Json::parse(read_file(file()))["enabled"] == true; }, 10s)) << log();
    game.fullscreen(true);
    ASSERT_TRUE(wait_until(
        [&] {
            const auto c = overlay_children(app->pid());
            return c.size() == 2 && c[0].second == MONITOR[0] && c[1].second == MONITOR[2];
        },
        10s))
        << log();
    const auto children = pids_of(overlay_children(app->pid()));

    // The opacity hotkey reaches the running overlays at once.
    run("xdotool key ctrl+alt+Down");
    EXPECT_TRUE(wait_until([&] { return window_alpha_of(children[0]) == final_alpha_of(0.9); }, 10s))
        << window_alpha_of(children[0]) << log();
    EXPECT_EQ(pids_of(overlay_children(app->pid())), children);

    game.fullscreen(false);
    EXPECT_TRUE(wait_until([&] { return overlay_children(app->pid()).empty(); }, 10s)) << log();
    game.fullscreen(true);
    EXPECT_TRUE(wait_until([&] { return overlay_children(app->pid()).size() == 2; }, 10s)) << log();
}

// The overlay executable is found beside the main one: in an installed
// layout (bin/ and share/orbalune/), and, when it is missing, the user is
// told and the application goes on.
class WatchAppInstalled : public WatchApp {
protected:
    fs::path executable() override {
        const fs::path bin = prefix.path() / "bin";
        fs::create_directories(bin);
        fs::create_directories(prefix.path() / "share");
        fs::create_directory_symlink(source_dir() / "resources", prefix.path() / "share" / "orbalune");
        fs::copy_file(app_executable(), bin / "orbalune");
        if (with_overlay) fs::copy_file(overlay_executable(), bin / "orbalune-overlay");
        return bin / "orbalune";
    }
    TempDir prefix;
    bool with_overlay = true;
};

TEST_F(WatchAppInstalled, StartsTheOverlayExecutableBesideItself) {
    cover_monitors_0_and_2();
    for (const auto& [pid, rect] : overlay_children(app->pid()))
        EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/exe"),
                  prefix.path() / "bin" / "orbalune-overlay");
}

class WatchAppWithoutOverlayExecutable : public WatchAppInstalled {
protected:
    WatchAppWithoutOverlayExecutable() { with_overlay = false; }
};

TEST_F(WatchAppWithoutOverlayExecutable, SaysSoAndLivesOn) {
    game.fullscreen(true);
    enable();
    EXPECT_TRUE(wait_until([&] { return log().find("Overlay could not start: ") != std::string::npos; }, 10s))
        << log();
    const std::string out = log();
    // Told once per cause, though both monitors failed.
    EXPECT_EQ(out.find("Overlay could not start: "), out.rfind("Overlay could not start: ")) << out;
    EXPECT_TRUE(overlay_children(app->pid()).empty());
    EXPECT_TRUE(app->running());
}

}  // namespace
}  // namespace orbalune::testing
