// The controls of the running application on a test desktop with a tray
// host: global hotkeys with their on-screen message (the focused window
// still gets the keys), and the tray icon's menu driven with the mouse and
// keyboard: Enabled, a profile, Exit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <regex>
#include <sstream>
#include <thread>

#include "controls/key_names.h"
#include "platform/global_keys.h"
#include "support/test_env.h"
#include "support/x11/test_desktop.h"

// After the test framework, whose names Xlib's macros (None) would clash with.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// The application with its settings in a scratch folder.
class RunningApp {
public:
    explicit RunningApp(const std::string& settings_text = "") {
        if (!settings_text.empty()) write_file(file(), settings_text);
        // The still-running balloon of the first hide was told before: here
        // it would stand for a menu.
        write_file(file().parent_path() / "tray-hint-shown", "1\n");
        process_ = std::make_unique<Process>(std::vector<std::string>{app_executable().string()},
                                             std::vector<std::string>{"APPDATA=" + appdata_.path().string()},
                                             appdata_.path() / "out.log");
        // The settings window opens at start and takes the focus; the tests'
        // own windows come after it, as for a user.
        wait_for_settings_window(20s);
    }
    fs::path file() const { return appdata_.path() / "Orbalune" / "settings.json"; }
    Json settings() const {
        const auto j = Json::parse(read_file(file()), nullptr, false);
        return j.is_object() ? j : Json::object();
    }
    Process& process() { return *process_; }

private:
    TempDir appdata_;
    std::unique_ptr<Process> process_;
};

// The tray icon: the application's window embedded in the tray host's panel.
std::optional<Geometry> tray_icon() {
    std::istringstream tree(run("xwininfo -root -tree"));
    std::string line;
    bool in_panel = false;
    const std::regex place(R"re((\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+))re");
    while (std::getline(tree, line)) {
        if (line.find("(\"tint2\"") != std::string::npos) in_panel = true;
        std::smatch m;
        if (in_panel && line.find("(\"orbalune\"") != std::string::npos &&
            std::regex_search(line, m, place))
            return Geometry{std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[1]), std::stoi(m[2])};
    }
    return std::nullopt;
}

std::optional<Geometry> geometry_of(const std::string& window) {
    const std::string info = run("xwininfo -id " + window + " 2>/dev/null");
    std::smatch m;
    Geometry g;
    const auto number = [&](const char* label, int& out) {
        if (!std::regex_search(info, m, std::regex(std::string(label) + R"(\s*(-?\d+))"))) return false;
        out = std::stoi(m[1]);
        return true;
    };
    if (!number("Absolute upper-left X:", g.x) || !number("Absolute upper-left Y:", g.y) ||
        !number("Width:", g.width) || !number("Height:", g.height))
        return std::nullopt;
    return g;
}

// Visible windows whose title is exactly `title`.
std::vector<std::string> windows_named(const std::string& title) {
    std::vector<std::string> ids;
    std::istringstream out(run("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null"));
    for (std::string id; std::getline(out, id);)
        if (!id.empty()) ids.push_back(id);
    return ids;
}

// A plain window that records the keys it receives while it has the focus.
class KeyWindow {
public:
    KeyWindow() {
        dpy_ = XOpenDisplay(nullptr);
        window_ = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 700, 40, 200, 120, 0, 0, 0);
        XStoreName(dpy_, window_, "keys");
        XSelectInput(dpy_, window_, KeyPressMask | FocusChangeMask);
        XMapWindow(dpy_, window_);
        XSync(dpy_, False);
    }
    ~KeyWindow() {
        XDestroyWindow(dpy_, window_);
        XCloseDisplay(dpy_);
    }
    std::string id() const { return std::to_string(window_); }
    bool focused() {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(dpy_, &focus, &revert);
        return focus == window_;
    }
    // The key presses seen so far, as "ctrl+alt+d" style texts.
    std::vector<std::string> presses() {
        while (XPending(dpy_) > 0) {
            XEvent e;
            XNextEvent(dpy_, &e);
            if (e.type != KeyPress) continue;
            std::string text;
            if (e.xkey.state & ControlMask) text += "ctrl+";
            if (e.xkey.state & Mod1Mask) text += "alt+";
            text += XKeysymToString(XLookupKeysym(&e.xkey, 0));
            presses_.push_back(text);
        }
        return presses_;
    }

private:
    Display* dpy_ = nullptr;
    Window window_ = 0;
    std::vector<std::string> presses_;
};

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Combinations found in the file are the user's: they stay even where the
// window manager holds them (openbox switches workspaces with Ctrl+Alt+arrows).
const char* const STORED_DEFAULT_HOTKEYS = R"({"hotkeys": {"toggle": "ctrl+alt+d",
    "opacity_up": "ctrl+alt+up", "opacity_down": "ctrl+alt+down",
    "next_profile": "ctrl+alt+right", "prev_profile": "ctrl+alt+left"}})";

TEST(ControlsApp, HotkeysChangeTheFileShowTheNoticeAndStillReachTheFocusedWindow) {
    TestDesktop desktop({.monitors = 2, .tray = true});
    RunningApp app(STORED_DEFAULT_HOTKEYS);
    // The tray icon is made right after the hotkeys are registered.
    ASSERT_TRUE(wait_until([] { return tray_icon().has_value(); }, 30s));
    ASSERT_FALSE(app.settings().value("enabled", true));

    KeyWindow keys;
    run("wmctrl -i -a " + keys.id());
    ASSERT_TRUE(wait_until([&] { return keys.focused(); }, 10s));

    run("xdotool key ctrl+alt+d");
    EXPECT_TRUE(wait_until([&] { return app.settings().value("enabled", false); }, 10s));
    std::vector<std::string> notice;
    ASSERT_TRUE(wait_until([&] { return !(notice = windows_named("Dimmer ON")).empty(); }, 10s));
    // Centred on the primary screen (640 × 360), its bottom 100 px above the
    // bottom of the work area (the panel's strut taken off).
    const auto g = geometry_of(notice.front());
    ASSERT_TRUE(g.has_value());
    int work_bottom = 360;
    std::smatch area;
    const std::string workarea = run("xprop -root _NET_WORKAREA 2>/dev/null");
    if (std::regex_search(workarea, area, std::regex(R"(=\s*(-?\d+),\s*(-?\d+),\s*(\d+),\s*(\d+))")))
        work_bottom = std::min(360, std::stoi(area[2]) + std::stoi(area[4]));
    EXPECT_EQ(g->x, (640 - g->width) / 2);
    EXPECT_EQ(g->y, work_bottom - g->height - 100);
    EXPECT_GT(g->width, 100);
    EXPECT_TRUE(wait_until([&] { return contains(keys.presses(), "ctrl+alt+d"); }, 10s));
    EXPECT_TRUE(keys.focused());  // the notice took no focus

    // The window manager grabs ctrl+alt+arrows for itself (desktop
    // switching), so these reach no window; the application sees them all
    // the same.
    run("xdotool key ctrl+alt+Down");
    EXPECT_TRUE(wait_until([&] { return app.settings().value("opacity", 0.0) == 0.9; }, 10s));
    run("xdotool key ctrl+alt+Down");
    EXPECT_TRUE(wait_until([&] { return app.settings().value("opacity", 0.0) == 0.8; }, 10s));
    EXPECT_TRUE(wait_until([&] { return windows_named("Opacity: 80%").size() == 1; }, 10s));
    // The newest notice replaced the older ones.
    EXPECT_TRUE(windows_named("Dimmer ON").empty());
    EXPECT_TRUE(windows_named("Opacity: 90%").empty());
    run("xdotool key ctrl+alt+Up");
    EXPECT_TRUE(wait_until([&] { return app.settings().value("opacity", 0.0) == 0.9; }, 10s));
    // Gone after its time on screen.
    EXPECT_TRUE(wait_until([&] { return windows_named("Opacity: 90%").empty(); }, 10s));

    run("xdotool key ctrl+alt+d");
    EXPECT_TRUE(wait_until([&] { return !app.settings().value("enabled", true); }, 10s));
    EXPECT_TRUE(wait_until([&] { return !windows_named("Dimmer OFF").empty(); }, 10s));

    app.process().kill_now(15);
    app.process().wait(10s);
}

// A hand edit that leaves the file unparsable, then a hotkey press: the save
// keeps the edit beside the new file and the notice says where.
TEST(ControlsApp, HotkeySaveKeepsAnUnparsableHandEditAndSaysWhere) {
    TestDesktop desktop({.monitors = 2, .tray = true});
    RunningApp app(STORED_DEFAULT_HOTKEYS);
    ASSERT_TRUE(wait_until([] { return tray_icon().has_value(); }, 30s));
    const std::string edit = "{\"opacity\": 0.5, \"my_note\": \"keep me\",\n  \"mode\": \"aur";
    write_file(app.file(), edit);
    run("xdotool key ctrl+alt+Down");
    ASSERT_TRUE(wait_until([&] { return app.settings().value("opacity", 0.0) == 0.9; }, 10s));
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(app.file().parent_path()))
        if (e.path().filename().string().starts_with("settings.json.unreadable-")) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(read_file(kept[0]), edit);
    EXPECT_TRUE(wait_until(
        [&] { return !windows_named("Settings file could not be read; kept as " + kept[0].string()).empty(); },
        10s));
    app.process().kill_now(15);
    app.process().wait(10s);
}

// A window manager that shows the desktop on Ctrl+Alt+D (as XFCE's and
// IceWM's do) and binds no other key: openbox with its own rc.xml.
const char* const SHOW_DESKTOP_RC = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard><keybind key="C-A-d"><action name="ToggleShowDesktop"/></keybind></keyboard>
</openbox_config>
)";

// The message as a window-title pattern for xdotool: "+" taken literally.
std::string literal(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '+' ? std::string("\\+") : std::string(1, c);
    return out;
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The first start under a window manager that holds Ctrl+Alt+D: the toggle
// moves to the first free alternative, stored in the file and told once; the
// other defaults stay; the next start changes nothing.
TEST(ControlsApp, FirstStartMovesTheToggleOffTheDesktopsCombinationAndSaysSoOnce) {
    TempDir config;
    write_file(config.path() / "openbox" / "rc.xml", SHOW_DESKTOP_RC);
    TestDesktop desktop({.monitors = 2,
                         .tray = true,
                         .wm = "openbox",
                         .wm_config = (config.path() / "openbox" / "rc.xml").string()});
    ASSERT_TRUE(wait_until(
        [] { return platform::combination_taken_elsewhere(MODIFIER_CTRL | MODIFIER_ALT, "d"); }, 10s));
    ASSERT_FALSE(platform::combination_taken_elsewhere(MODIFIER_CTRL | MODIFIER_ALT, "left"));

    const std::string told = "Ctrl+Alt+D is used by your desktop: overlays switch with Ctrl+Alt+Shift+D";
    const Json expected = {{"toggle", "ctrl+shift+alt+d"}, {"opacity_up", "ctrl+alt+up"},
                           {"opacity_down", "ctrl+alt+down"}, {"next_profile", "ctrl+alt+right"},
                           {"prev_profile", "ctrl+alt+left"}};
    std::string saved;
    {
        RunningApp app;
        ASSERT_TRUE(wait_until([] { return tray_icon().has_value(); }, 30s));
        EXPECT_EQ(app.settings().value("hotkeys", Json::object()), expected);
        EXPECT_TRUE(wait_until([&] { return !windows_named(literal(told)).empty(); }, 10s));
        // The new combination works.
        run("xdotool key ctrl+shift+alt+d");
        EXPECT_TRUE(wait_until([&] { return app.settings().value("enabled", false); }, 10s));
        const std::string out = read_file(app.file().parent_path().parent_path() / "out.log");
        EXPECT_EQ(count_of(out, told), 1u) << out;
        // Nothing left that another program holds.
        EXPECT_EQ(out.find("also used by another program"), std::string::npos) << out;
        saved = read_file(app.file());
        app.process().kill_now(15);
        app.process().wait(10s);
    }
    // The next start finds the combinations in the file and keeps them.
    RunningApp again(saved);
    ASSERT_TRUE(wait_until([] { return tray_icon().has_value(); }, 30s));
    EXPECT_EQ(again.settings().value("hotkeys", Json::object()), expected);
    const std::string out = read_file(again.file().parent_path().parent_path() / "out.log");
    EXPECT_EQ(out.find("used by your desktop"), std::string::npos) << out;
    EXPECT_TRUE(windows_named(literal(told)).empty());
    again.process().kill_now(15);
    again.process().wait(10s);
}

bool menu_open() {
    std::istringstream out(run("xdotool search --onlyvisible --classname orbalune 2>/dev/null"));
    for (std::string id; std::getline(out, id);) {
        // Taller than the icon, narrower than the settings window.
        const auto g = geometry_of(id);
        if (g && g->height > 60 && g->width < 600) return true;
    }
    return false;
}

// Right-clicks the tray icon until its menu is open. A click that comes
// right after the previous menu closed can be lost while the toolkit lets go
// of its pointer grab: then it clicks again.
bool open_tray_menu() {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto icon = tray_icon();
        if (!icon) return false;
        run("xdotool mousemove 300 100 sleep 0.2 mousemove " +
            std::to_string(icon->x + icon->width / 2) + " " +
            std::to_string(icon->y + icon->height / 2) + " sleep 0.2 click 3");
        if (wait_until(menu_open, 3s)) return true;
    }
    return false;
}

// Open menus: the submenu is a window of its own.
int menus_open() {
    int menus = 0;
    std::istringstream out(run("xdotool search --onlyvisible --classname orbalune 2>/dev/null"));
    for (std::string id; std::getline(out, id);) {
        const auto g = geometry_of(id);
        if (g && g->height > 40 && g->width < 600) ++menus;
    }
    return menus;
}

bool menu_closed() {
    return wait_until([] { return !menu_open(); }, 10s);
}

TEST(ControlsApp, TrayMenuSwitchesEnabledLoadsAProfileAndExits) {
    TestDesktop desktop({.monitors = 2, .tray = true});
    RunningApp app(R"({"profiles": {"calm": {"opacity": 0.5}, "dark": {"opacity": 0.7}},
                       "active_profile": "calm"})");
    ASSERT_TRUE(wait_until([] { return tray_icon().has_value(); }, 30s));
    // The settings window, larger than these small monitors, covers the
    // panel: once it is there (after the start-up card), close it (it hides)
    // as a user would.
    ASSERT_TRUE(wait_for_settings_window(30s));
    run("wmctrl -c Orbalune");
    ASSERT_TRUE(menu_closed());

    // Entries: Open Settings, Enabled, Profiles >, Exit.
    ASSERT_TRUE(open_tray_menu());
    run("xdotool key Down Down Return");
    EXPECT_TRUE(wait_until([&] { return app.settings().value("enabled", false); }, 10s));
    ASSERT_TRUE(menu_closed());

    ASSERT_TRUE(open_tray_menu());
    run("xdotool key Down Down Down Right");
    ASSERT_TRUE(wait_until([] { return menus_open() == 2; }, 10s));
    run("xdotool key Down Return");
    EXPECT_TRUE(wait_until([&] { return app.settings().value("active_profile", "") == "dark"; }, 10s));
    EXPECT_EQ(app.settings().value("opacity", 0.0), 0.7);
    ASSERT_TRUE(menu_closed());

    // The rebuilt menu still switches: Enabled off again.
    ASSERT_TRUE(open_tray_menu());
    run("xdotool key Down Down Return");
    EXPECT_TRUE(wait_until([&] { return !app.settings().value("enabled", true); }, 10s));
    ASSERT_TRUE(menu_closed());

    ASSERT_TRUE(open_tray_menu());
    run("xdotool key Up Return");
    EXPECT_EQ(app.process().wait(20s), 0);
    EXPECT_TRUE(child_pids(app.process().pid()).empty());
    EXPECT_FALSE(tray_icon().has_value());
}

}  // namespace
}  // namespace orbalune::testing
