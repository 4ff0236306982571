// The Windows package end to end under Wine, on a test desktop with three
// monitors, a window manager and a tray host. One run, in order:
//   install silently into a fresh Wine prefix; start the installed program;
//   the start-up card and the settings window appear; the tray icon appears;
//   a second start exits; Ctrl+Alt+D (the low-level keyboard hook) switches
//   the overlays on; a borderless fullscreen window on monitor 1 brings two
//   overlay children covering monitors 2 and 3 with the chosen effect, which
//   leave when it ends; the Effects page's detail preview animates (WGL);
//   Exit in the tray menu leaves no process; installing again over a
//   running Orbalune closes it, leaves a portable copy elsewhere running,
//   removes the files the installed version listed and replaces the rest;
//   the uninstaller removes the programs and keeps the settings. A folder
//   that cannot be written is refused (silent: a non-zero exit and a line
//   in %TEMP%\Orbalune-setup.log).
// A failed stage saves a screenshot of the desktop and its window tree beside
// the test (windows_e2e_failures/<stage>.png and .windows.txt).
//
// ORBALUNE_WINDOWS_INSTALLER names the installer (tools/windows-package.sh),
// ORBALUNE_WINDOWS_TEST_PROGRAMS the Windows build folder holding
// fullscreen_window.exe. Without them the test is skipped. With
// ORBALUNE_SIGN_VERIFY_CA (a certificate file) the installer, the installed
// programs and the uninstaller must carry signatures that verify against it.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/environment.h"
#include "support/test_env.h"
#include "support/x11/test_desktop.h"

using namespace orbalune;
using namespace orbalune::testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr int MONITOR_W = 1024;
constexpr int MONITOR_H = 640;

struct Window {
    std::string id;
    int x = 0, y = 0, width = 0, height = 0;
};

std::string trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string shell_quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Visible windows of a Wine program: Wine names their class after the
// executable.
std::vector<Window> windows_of(const std::string& exe) {
    std::vector<Window> found;
    std::istringstream ids(run("xdotool search --onlyvisible --classname " + shell_quoted("^" + exe + "$") +
                               " 2>/dev/null"));
    for (std::string id; std::getline(ids, id);) {
        if (id.empty()) continue;
        const std::string info = run("xwininfo -id " + id + " 2>/dev/null");
        std::smatch m;
        Window w{id};
        const auto number = [&](const char* label, int& out) {
            if (!std::regex_search(info, m, std::regex(std::string(label) + R"(\s*(-?\d+))")))
                return false;
            out = std::stoi(m[1]);
            return true;
        };
        if (number("Absolute upper-left X:", w.x) && number("Absolute upper-left Y:", w.y) &&
            number("Width:", w.width) && number("Height:", w.height))
            found.push_back(w);
    }
    return found;
}

std::optional<Window> window_sized(const std::string& exe, int min_width, int max_width) {
    for (const Window& w : windows_of(exe))
        if (w.width >= min_width && w.width <= max_width && w.height > 100) return w;
    return std::nullopt;
}

// Whether a process runs in the Wine prefix this test set up: Wine keeps
// WINEPREFIX in the environment of every process it starts, so programs of
// other prefixes on the same machine (another test run) are not counted.
bool in_this_prefix(const fs::path& proc_entry) {
    const char* prefix = std::getenv("WINEPREFIX");
    if (!prefix) return true;
    std::ifstream in(proc_entry / "environ", std::ios::binary);
    const std::string wanted = std::string("WINEPREFIX=") + prefix;
    for (std::string variable; std::getline(in, variable, '\0');)
        if (variable == wanted) return true;
    return false;
}

// Wine processes running `exe` in this test's prefix: a Wine program's first
// argument is its Windows path (started by another Windows program) or the
// Unix path it was started with.
std::vector<pid_t> wine_processes(const std::string& exe) {
    std::vector<pid_t> pids;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        std::string first;
        std::getline(in, first, '\0');
        std::transform(first.begin(), first.end(), first.begin(), ::tolower);
        const bool named = first.size() > exe.size() && first.ends_with(exe) &&
                           (first[first.size() - exe.size() - 1] == '\\' ||
                            first[first.size() - exe.size() - 1] == '/');
        if (named && in_this_prefix(entry.path()) && !process_gone(std::stoi(name)))
            pids.push_back(std::stoi(name));
    }
    return pids;
}

// Colours of a grid of points across a rectangle, from one screenshot.
std::vector<Rgb> samples(int x, int y, int w, int h) {
    std::ostringstream command;
    command << "import -window root -crop " << w << "x" << h << "+" << x << "+" << y
            << " -resize 8x8! -depth 8 txt:- 2>/dev/null";
    std::vector<Rgb> out;
    std::istringstream lines(run(command.str()));
    const std::regex colour(R"(\((\d+),(\d+),(\d+))");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (line.rfind("#", 0) == 0) continue;
        if (std::regex_search(line, m, colour))
            out.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])});
    }
    return out;
}

int brightness(const std::vector<Rgb>& points) {
    int most = 0;
    for (const Rgb& p : points) most = std::max(most, p.r + p.g + p.b);
    return most;
}

// A rectangle shows a moving picture: it is not black, and two looks some
// time apart differ in at least 1 % of their pixels.
bool animates(int x, int y, int w, int h) {
    const fs::path dir = fs::temp_directory_path();
    const std::string a = (dir / "orbalune-e2e-a.png").string();
    const std::string b = (dir / "orbalune-e2e-b.png").string();
    std::ostringstream crop;
    crop << "import -window root -crop " << w << "x" << h << "+" << x << "+" << y << " ";
    run(crop.str() + shell_quoted(a) + " 2>/dev/null");
    std::this_thread::sleep_for(700ms);
    run(crop.str() + shell_quoted(b) + " 2>/dev/null");
    const std::string changed =
        run("compare -metric AE -fuzz 2% " + shell_quoted(a) + " " + shell_quoted(b) + " null: 2>&1");
    long pixels = 0;
    try {
        pixels = std::stol(changed);
    } catch (const std::exception&) {
        return false;
    }
    return brightness(samples(x, y, w, h)) > 30 && pixels * 100 >= static_cast<long>(w) * h;
}

class WindowsPackage : public ::testing::Test {
protected:
    void SetUp() override {
        const auto installer = platform::environment_variable("ORBALUNE_WINDOWS_INSTALLER");
        const auto programs = platform::environment_variable("ORBALUNE_WINDOWS_TEST_PROGRAMS");
        if (!installer || !programs)
            GTEST_SKIP() << "ORBALUNE_WINDOWS_INSTALLER and ORBALUNE_WINDOWS_TEST_PROGRAMS are not set "
                            "(tools/run-tests.sh sets them after building the Windows package)";
        installer_ = *installer;
        programs_ = *programs;
        failures_ = fs::current_path() / "windows_e2e_failures";
    }

    // Records a failed stage with a picture of the desktop.
    ::testing::AssertionResult stage(const std::string& name, bool ok, const std::string& why = "") {
        if (ok) {
            std::printf("stage passed: %s\n", name.c_str());
            return ::testing::AssertionSuccess();
        }
        fs::create_directories(failures_);
        const fs::path shot = failures_ / (name + ".png");
        run("import -window root " + shell_quoted(shot.string()) + " 2>/dev/null");
        run("xwininfo -root -tree > " + shell_quoted((failures_ / (name + ".windows.txt")).string()) +
            " 2>&1");
        return ::testing::AssertionFailure()
               << "stage \"" << name << "\" failed" << (why.empty() ? "" : ": " + why)
               << " (screenshot: " << shot.string() << ")";
    }

    // A Wine command line, output to a log beside the prefix.
    std::string wine(const std::string& arguments) {
        return "wine " + arguments + " >>" + shell_quoted((prefix_->path() / "wine.log").string()) + " 2>&1";
    }

    fs::path unix_path(const std::string& windows_path) {
        return trim(run("winepath -u " + shell_quoted(windows_path) + " 2>/dev/null"));
    }

    std::string installer_, programs_;
    fs::path failures_;
    std::unique_ptr<TempDir> prefix_;
};

TEST_F(WindowsPackage, InstallRunAndRemoveUnderWine) {
    TestDesktop desktop({.monitors = 3,
                         .size = std::to_string(MONITOR_W) + "x" + std::to_string(MONITOR_H),
                         .tray = true});
    prefix_ = std::make_unique<TempDir>();
    ScopedEnv wineprefix("WINEPREFIX", prefix_->path().string());
    // Ends every process of the prefix (the programs, Wine's services and
    // the persistent server) before the desktop goes, whatever the outcome.
    struct EndWine {
        std::string prefix;
        ~EndWine() {
            const std::string env = "WINEPREFIX=" + shell_quoted(prefix) + " ";
            run(env + "wineserver -k >/dev/null 2>&1; " + env + "wineserver -w >/dev/null 2>&1");
        }
    } end_wine{prefix_->path().string()};
    ScopedEnv winedebug("WINEDEBUG", "-all");
    ScopedEnv overrides("WINEDLLOVERRIDES", "winedbg.exe=d;mscoree,mshtml=");
    int code = -1;
    run(wine("wineboot -i") + " && wineserver -w", &code);
    ASSERT_TRUE(stage("wine-prefix", code == 0, "wineboot failed"));
    // Wine's RandR path sees the virtual desktop's single output; through
    // Xinerama (which the X server answers from its monitor list) it sees
    // the three monitors a real machine would have.
    run(wine("reg add \"HKCU\\Software\\Wine\\X11 Driver\" /v UseXRandR /t REG_SZ /d N /f"), &code);
    ASSERT_TRUE(stage("wine-monitors", code == 0));
    // Wine's desktop process reads the monitors when it starts: end it.
    run("wineserver -k; wineserver -w");
    // One server for the whole run: each start then costs little.
    run("wineserver -p >/dev/null 2>&1 </dev/null");

    // Install silently, as a user without administrator rights would.
    run(wine(shell_quoted(installer_) + " /S"), &code);
    const fs::path local = unix_path(trim(run("wine cmd /c echo %LOCALAPPDATA% 2>/dev/null")));
    const fs::path roaming = unix_path(trim(run("wine cmd /c echo %APPDATA% 2>/dev/null")));
    const fs::path home = local / "Programs" / "Orbalune";
    ASSERT_TRUE(stage("install", code == 0 && fs::exists(home / "orbalune.exe") &&
                                     fs::exists(home / "orbalune-overlay.exe") &&
                                     fs::exists(home / "platforms" / "qwindows.dll") &&
                                     fs::exists(home / "resources" / "shaders") &&
                                     fs::exists(home / "Uninstall.exe") &&
                                     fs::exists(home / "install-manifest.txt"),
                      "installer exit " + std::to_string(code) + ", folder " + home.string()));
    // A folder nobody can create (Wine lets everything else be written).
    const fs::path temp = unix_path(trim(run("wine cmd /c echo %TEMP% 2>/dev/null")));
    run(wine(shell_quoted(installer_) + " /S " + shell_quoted("/D=Z:\\proc\\Orbalune")), &code);
    const std::string setup_log = read_file(temp / "Orbalune-setup.log");
    ASSERT_TRUE(stage("unwritable-folder-refused",
                      code != 0 && setup_log.find("cannot write to the folder Z:\\proc\\Orbalune") !=
                                       std::string::npos,
                      "installer exit " + std::to_string(code) + ", log: " + setup_log));
    // Orbalune's licence and the third-party notices, installed and in the
    // zip beside the installer.
    const std::string notices = read_file(home / "licenses" / "THIRD-PARTY-NOTICES.txt");
    for (const char* part : {"Qt 6", "download.qt.io", "SDL2_ttf", "FreeType Project", "libepoxy",
                             "nlohmann/json", "spdlog", "mingw-w64", "GCC Runtime Library Exception"})
        EXPECT_NE(notices.find(part), std::string::npos) << part << " missing from the notices";
    for (const char* file : {"LICENSE.txt", "LGPL-3.0.txt", "GPL-3.0.txt"})
        EXPECT_TRUE(fs::is_regular_file(home / "licenses" / file)) << file;
    fs::path zip = installer_;
    zip.replace_extension(".zip");
    const std::string listing = run("unzip -l " + shell_quoted(zip.string()));
    for (const char* file : {"/licenses/LICENSE.txt", "/licenses/THIRD-PARTY-NOTICES.txt"})
        EXPECT_NE(listing.find(file), std::string::npos) << file << " missing from " << zip;

    // A signed package (CI signs with a throwaway certificate): the
    // installer, both programs and the uninstaller the installer wrote.
    if (const auto ca = platform::environment_variable("ORBALUNE_SIGN_VERIFY_CA"); ca && !ca->empty()) {
        for (const fs::path& file : {fs::path(installer_), home / "orbalune.exe",
                                     home / "orbalune-overlay.exe", home / "Uninstall.exe"}) {
            const std::string out = run("osslsigncode verify -CAfile " + shell_quoted(*ca) +
                                            " -ignore-timestamp -in " + shell_quoted(file.string()) + " 2>&1",
                                        &code);
            EXPECT_EQ(code, 0) << file << " is not signed by " << *ca << ":\n" << out;
        }
    }

    // The user's choices before the first start: an effect, and light
    // settings for software rendering.
    const std::string effect = "velvet_waves";
    write_file(roaming / "Orbalune" / "settings.json",
               "{\"mode\": \"" + effect +
                   "\", \"overlay_render_scale\": 0.25, \"overlay_fps\": 30, "
                   "\"transition_duration\": 0}\n");

    const std::string app = shell_quoted(home.string() + "/orbalune.exe");
    Process orbalune({"/bin/sh", "-c", wine(app)});
    const int splash_x = (MONITOR_W - 380) / 2, splash_y = (MONITOR_H - 320) / 2;
    bool splash_seen = false;
    const bool window_seen = wait_until(
        [&] {
            for (const Window& w : windows_of("orbalune.exe"))
                if (w.width == 380 && w.height == 320 && w.x == splash_x && w.y == splash_y)
                    splash_seen = true;
            return window_sized("orbalune.exe", 900, 4000).has_value();
        },
        90s);
    ASSERT_TRUE(stage("splash", splash_seen));
    ASSERT_TRUE(stage("settings-window", window_seen));
    const Window settings = *window_sized("orbalune.exe", 900, 4000);
    ASSERT_TRUE(stage("settings-window-drawn", wait_until(
                                                   [&] {
                                                       return brightness(samples(settings.x, settings.y,
                                                                                 settings.width,
                                                                                 settings.height)) > 60;
                                                   },
                                                   30s)));

    // The tray icon: embedded in the tray host by Wine's system tray, which
    // lives in Wine's explorer process (the fresh prefix has no other icon).
    const auto tray_icon = [] () -> std::optional<Window> {
        std::istringstream tree(run("xwininfo -root -tree"));
        // Only the tray host's own subtree: the lines after its line that
        // are indented deeper.
        long panel_indent = -1;
        std::optional<Window> socket;
        const std::regex place(R"re((\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+))re");
        for (std::string line; std::getline(tree, line);) {
            const long indent = static_cast<long>(line.find_first_not_of(' '));
            if (line.find("(\"tint2\"") != std::string::npos) {
                panel_indent = indent;
                continue;
            }
            if (indent <= panel_indent) panel_indent = -1;
            const bool in_panel = panel_indent >= 0;
            std::smatch m;
            if (!in_panel || !std::regex_search(line, m, place)) continue;
            const Window here{"", std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[1]), std::stoi(m[2])};
            // The icon's place is its socket's in the panel (the parent line):
            // Wine may report the embedded window itself at odd coordinates.
            if (line.find("(\"explorer.exe\"") != std::string::npos) {
                Window icon = socket.value_or(here);
                icon.id = line.substr(line.find_first_not_of(' '), line.find(' ', line.find("0x")) -
                                                                        line.find_first_not_of(' '));
                return icon;
            }
            socket = here;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(stage("tray-icon", wait_until([&] { return tray_icon().has_value(); }, 20s)));

    // A second start exits and leaves the first running. The second's Wine
    // process is the one that was not there before; Wine may keep it a
    // while after its launcher has returned, so its end is awaited.
    const std::vector<pid_t> first_pids = wine_processes("orbalune.exe");
    const auto listed = [](const std::vector<pid_t>& pids) {
        std::string text = "[";
        for (pid_t pid : pids) text += (text.size() > 1 ? " " : "") + std::to_string(pid);
        return text + "]";
    };
    const auto new_since_first = [&] {
        std::vector<pid_t> found;
        for (pid_t pid : wine_processes("orbalune.exe"))
            if (std::find(first_pids.begin(), first_pids.end(), pid) == first_pids.end())
                found.push_back(pid);
        return found;
    };
    Process second({"/bin/sh", "-c", wine(app)});
    const bool launcher_returned = second.wait(60s).has_value();
    const std::vector<pid_t> second_pids = new_since_first();
    const bool second_ended = wait_until(
        [&] {
            return std::all_of(second_pids.begin(), second_pids.end(), [](pid_t p) { return process_gone(p); });
        },
        60s);
    ASSERT_TRUE(stage("second-start-exits", launcher_returned && second_ended,
                      std::string("launcher ") + (launcher_returned ? "returned" : "still running") +
                          "; before it " + listed(first_pids) + ", its own " + listed(second_pids) +
                          (second_ended ? " ended" : " still running after 60 s")));
    const std::vector<pid_t> left = wine_processes("orbalune.exe");
    ASSERT_TRUE(stage("first-still-runs",
                      orbalune.running() && first_pids.size() == 1 && left == first_pids,
                      "before the second start " + listed(first_pids) + ", now " + listed(left) +
                          ", first launcher " + (orbalune.running() ? "running" : "ended")));

    // Switched on through the low-level hook: keys reach Wine through its
    // own window with the focus.
    // Pressed again only when no switch has been recorded in the settings
    // file for a long while (a lost key, not a slow one).
    const fs::path settings_file = roaming / "Orbalune" / "settings.json";
    const auto switched_on = [&] {
        return std::regex_search(read_file(settings_file), std::regex(R"("enabled"\s*:\s*true)"));
    };
    bool enabled = false;
    for (int attempt = 0; attempt < 3 && !enabled; ++attempt) {
        run("xdotool windowactivate --sync " + settings.id + " 2>/dev/null; sleep 0.5; "
            "xdotool key --clearmodifiers ctrl+alt+d");
        enabled = wait_until(switched_on, 20s);
    }
    ASSERT_TRUE(stage("switched-on", enabled, read_file(settings_file)));

    // A game in borderless fullscreen on monitor 1: monitors 2 and 3 are covered.
    Process game({"/bin/sh", "-c", wine(shell_quoted(programs_ + "/fullscreen_window.exe") + " 40")});
    const bool covered = wait_until(
        [&] {
            return wine_processes("orbalune-overlay.exe").size() == 2 &&
                   animates(MONITOR_W + 100, 100, MONITOR_W - 200, MONITOR_H - 200) &&
                   animates(2 * MONITOR_W + 100, 100, MONITOR_W - 200, MONITOR_H - 200);
        },
        90s);
    ASSERT_TRUE(stage("overlays-on", covered,
                      std::to_string(wine_processes("orbalune-overlay.exe").size()) + " overlay processes"));
    const auto game_colour = samples(200, 200, 100, 100);
    ASSERT_TRUE(stage("game-uncovered", !game_colour.empty() && game_colour[0].r > 150 &&
                                            game_colour[0].g < 80));

    // The game ends: the overlays leave.
    game.kill_now(SIGKILL);
    run("wine taskkill /F /IM fullscreen_window.exe >/dev/null 2>&1");
    const bool uncovered = wait_until(
        [&] {
            return wine_processes("orbalune-overlay.exe").empty() &&
                   brightness(samples(MONITOR_W + 100, 100, MONITOR_W - 200, MONITOR_H - 200)) < 30;
        },
        30s);
    ASSERT_TRUE(stage("overlays-off", uncovered));

    // The Effects page's detail window shows a live preview (WGL through Wine).
    const auto again = window_sized("orbalune.exe", 900, 4000);
    ASSERT_TRUE(stage("settings-window-back", again.has_value()));
    run("xdotool windowactivate --sync " + again->id + " 2>/dev/null");
    // The sidebar's second entry opens the Effects page (the page's area
    // then looks different); the gallery's first card opens its detail
    // window.
    const auto page_area = [&] {
        std::vector<int> values;
        for (const Rgb& p : samples(again->x + 200, again->y + 150, 400, 400))
            values.insert(values.end(), {p.r, p.g, p.b});
        return values;
    };
    const auto dashboard = page_area();
    run("xdotool mousemove " + std::to_string(again->x + 82) + " " + std::to_string(again->y + 245) +
        " click 1");
    ASSERT_TRUE(stage("effects-page", wait_until([&] { return page_area() != dashboard; }, 20s)));
    bool detail_opened = false;
    bool preview_animates = false;
    for (int attempt = 0; attempt < 3 && !preview_animates; ++attempt) {
        if (!window_sized("orbalune.exe", 540, 580))
            run("xdotool mousemove " + std::to_string(again->x + 380) + " " +
                std::to_string(again->y + 400) + " click 1");
        detail_opened = wait_until(
            [&] { return window_sized("orbalune.exe", 540, 580).has_value(); }, 10s);
        if (!detail_opened) continue;
        const Window detail = *window_sized("orbalune.exe", 540, 580);
        preview_animates = wait_until(
            [&] { return animates(detail.x + 60, detail.y + 80, 440, 220); }, 20s);
    }
    ASSERT_TRUE(stage("detail-window", detail_opened));
    ASSERT_TRUE(stage("detail-preview-animates", preview_animates));

    // Exit from the tray menu: nothing of Orbalune is left running.
    const auto icon = tray_icon();
    ASSERT_TRUE(stage("tray-icon-still-there", icon.has_value()));
    const auto menu_shown = [] {
        for (const Window& w : windows_of("orbalune.exe"))
            if (w.width < 300 && w.height < 300 && w.y > MONITOR_H / 2) return true;
        return false;
    };
    run("xdotool key Escape");
    // Wine's tray may take the first click after the pointer arrives as a
    // hover (it shows the tooltip): click again until the menu is there.
    bool menu = false;
    for (int attempt = 0; attempt < 4 && !menu; ++attempt) {
        // Wine may leave the embedded icon window where it was before the
        // panel took it (outside its socket, so clicks miss it): put it back.
        run("xdotool windowmove " + icon->id + " 0 0 2>/dev/null");
        // Away and back, so that the icon sees the pointer arrive.
        run("xdotool mousemove " + std::to_string(icon->x + 200) + " " +
            std::to_string(MONITOR_H / 2) + "; sleep 0.3; xdotool mousemove " +
            std::to_string(icon->x + icon->width / 2) + " " +
            std::to_string(icon->y + icon->height / 2) +
            "; sleep 0.8; xdotool mousedown 3; sleep 0.15; xdotool mouseup 3");
        menu = wait_until(menu_shown, 4s);
    }
    ASSERT_TRUE(stage("tray-menu", menu,
                      "icon at " + std::to_string(icon->x) + "," + std::to_string(icon->y) + " " +
                          std::to_string(icon->width) + "x" + std::to_string(icon->height)));
    // The menu's last entry is Exit.
    run("xdotool key Up; sleep 0.3; xdotool key Return");
    const bool all_gone = wait_until(
        [&] {
            return !orbalune.running() && wine_processes("orbalune.exe").empty() &&
                   wine_processes("orbalune-overlay.exe").empty();
        },
        30s);
    ASSERT_TRUE(stage("exit-from-tray", all_gone));

    // Installing again over a running Orbalune closes it first, then puts
    // every file back (one is removed beforehand to show it). A portable
    // copy (the zip unpacked elsewhere, its own settings beside it) runs
    // too and is left alone. A file of a "previous version", listed in the
    // installed list, goes.
    Process relaunched({"/bin/sh", "-c", wine(app)});
    ASSERT_TRUE(stage("restarted", wait_until(
                                       [] { return window_sized("orbalune.exe", 900, 4000).has_value(); },
                                       90s)));
    TempDir unpacked;
    run("cd " + shell_quoted(unpacked.path().string()) + " && unzip -q " + shell_quoted(zip.string()), &code);
    const fs::path portable_exe = unpacked.path() / zip.stem() / "orbalune.exe";
    ASSERT_TRUE(stage("portable-unpacked", code == 0 && fs::exists(portable_exe)));
    Process portable({"/bin/sh", "-c", wine(shell_quoted(portable_exe.string()))});
    const auto settings_windows = [] {
        int count = 0;
        for (const Window& w : windows_of("orbalune.exe"))
            if (w.width >= 900 && w.height > 100) ++count;
        return count;
    };
    ASSERT_TRUE(stage("portable-started", wait_until([&] { return settings_windows() == 2; }, 90s)));
    fs::remove(home / "orbalune-overlay.exe");
    write_file(home / "left-from-old-version.dll", "old\n");
    {
        std::ofstream manifest(home / "install-manifest.txt", std::ios::app | std::ios::binary);
        manifest << "left-from-old-version.dll\r\n";
    }
    run(wine(shell_quoted(installer_) + " /S"), &code);
    const bool closed = wait_until([&] { return !relaunched.running(); }, 30s);
    ASSERT_TRUE(stage("reinstall-over-running",
                      code == 0 && closed && fs::exists(home / "orbalune-overlay.exe") &&
                          !fs::exists(home / "left-from-old-version.dll") &&
                          fs::exists(home / "install-manifest.txt"),
                      "installer exit " + std::to_string(code) + ", Orbalune " +
                          (closed ? "closed" : "still running")));
    ASSERT_TRUE(stage("portable-keeps-running", portable.running() && settings_windows() == 1));

    // Uninstall: the programs go, the settings stay.
    run(wine(shell_quoted(home.string() + "/Uninstall.exe") + " /S"), &code);
    const bool removed = wait_until([&] { return !fs::exists(home / "orbalune.exe"); }, 60s);
    ASSERT_TRUE(stage("uninstall", removed && fs::exists(roaming / "Orbalune" / "settings.json")));
    ASSERT_TRUE(stage("portable-survives-uninstall", portable.running()));
    run(wine(shell_quoted(portable_exe.string()) + " --quit"), &code);
    ASSERT_TRUE(stage("portable-quits", wait_until([&] { return !portable.running(); }, 30s)));
}

}  // namespace
