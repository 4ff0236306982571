// The installed layout: the package's programs run from an unpacked root
// (usr/bin beside usr/share/orbalune) with a fresh home, write their
// settings and log files, and cover the other monitors with a shader effect whose
// file is found among the installed resources.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "support/test_env.h"
#include "support/x11/test_desktop.h"

// After the test framework, whose names Xlib's macros would clash with.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The root a package was unpacked into (`dpkg-deb -x`); tools/run-tests.sh
// builds the package and sets it.
std::optional<fs::path> installed_root() {
    const char* root = std::getenv("ORBALUNE_INSTALLED_ROOT");
    if (!root || !*root) return std::nullopt;
    return fs::path(root);
}

std::vector<pid_t> overlay_children(pid_t app, const fs::path& overlay_exe) {
    std::vector<pid_t> out;
    for (pid_t pid : child_pids(app)) {
        std::error_code ec;
        if (fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec) == overlay_exe)
            out.push_back(pid);
    }
    return out;
}

bool lit(const std::optional<Rgb>& p) { return p && p->r + p->g + p->b > 60; }

TEST(InstalledPackage, StartsWritesItsSettingsAndShowsAShaderOverlay) {
    const auto root = installed_root();
    if (!root) GTEST_SKIP() << "ORBALUNE_INSTALLED_ROOT is not set: no unpacked package to run";
    const fs::path app_exe = *root / "usr" / "bin" / "orbalune";
    const fs::path overlay_exe = *root / "usr" / "bin" / "orbalune-overlay";
    ASSERT_TRUE(fs::is_regular_file(app_exe)) << app_exe;
    ASSERT_TRUE(fs::is_regular_file(overlay_exe)) << overlay_exe;
    for (const char* file : {"usr/share/orbalune/shaders/plasma_bloom.glsl",
                             "usr/share/orbalune/img/orbalune_icon.png",
                             "usr/share/applications/orbalune.desktop",
                             "usr/share/icons/hicolor/256x256/apps/orbalune.png"})
        EXPECT_TRUE(fs::is_regular_file(*root / file)) << file;

    TestDesktop desktop({.monitors = 3});
    TempDir home;
    // A first start as a new user: nothing but a home folder; the settings
    // land under ~/.config. The working folder holds no shaders of its own.
    const fs::path file = home.path() / ".config" / "Orbalune" / "settings.json";
    const fs::path old_cwd = fs::current_path();
    ASSERT_EQ(::chdir(home.path().c_str()), 0);
    Process app({app_exe.string()},
                {"HOME=" + home.path().string(), "APPDATA=", "XDG_CONFIG_HOME=",
                 "XDG_DATA_HOME="},
                home.path() / "out.log");
    const auto log = [&] { return read_file(home.path() / "out.log"); };
    ASSERT_TRUE(wait_until(
        [&] {
            const auto j = Json::parse(read_file(file), nullptr, false);
            return j.is_object() && j.contains("overlay_fps") && j["enabled"] == false;
        },
        30s))
        << log();
    ASSERT_TRUE(wait_for_settings_window(20s)) << log();
    // The log file users attach to a report lies beside the settings.
    EXPECT_TRUE(fs::is_regular_file(file.parent_path() / "orbalune.log"));

    // A game goes fullscreen on one monitor and overlays are
    // switched on by a hand edit, read at the next tick.
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    const Window game = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 700, 40, 200, 150, 0, 0, 0);
    XStoreName(dpy, game, "game");
    XMapWindow(dpy, game);
    XSync(dpy, False);
    const std::string id = std::to_string(game);
    ASSERT_TRUE(wait_until([&] { return run("wmctrl -l").find("game") != std::string::npos; }, 10s));
    run("wmctrl -i -a " + id);
    run("wmctrl -i -r " + id + " -b add,fullscreen");
    auto settings = Json::parse(read_file(file));
    settings["mode"] = "plasma_bloom";
    settings["transition_duration"] = 0;
    settings["enabled"] = true;
    write_file(file, settings.dump(2));

    EXPECT_TRUE(wait_until([&] { return overlay_children(app.pid(), overlay_exe).size() == 2; }, 15s))
        << log();
    // The effect draws on the two monitors beside the game's: a missing
    // shader file would leave them black.
    EXPECT_TRUE(wait_until(
        [] {
            int lit_monitors = 0;
            for (int left : {0, 640, 1280})
                if (lit(screen_pixel(left + 160, 90)) || lit(screen_pixel(left + 320, 180)) ||
                    lit(screen_pixel(left + 480, 270)))
                    ++lit_monitors;
            return lit_monitors == 2;
        },
        30s))
        << log();
    EXPECT_EQ(log().find("Shader not found"), std::string::npos) << log();

    app.kill_now(15);
    EXPECT_TRUE(app.wait(10s).has_value());
    XDestroyWindow(dpy, game);
    XCloseDisplay(dpy);
    fs::current_path(old_cwd);
}

}  // namespace
}  // namespace orbalune::testing
