// The command line on a real desktop, against the installed programs when
// ORBALUNE_INSTALLED_ROOT names an unpacked package (else the built ones):
// --status without an instance, a bad option, a command that starts the
// instance in the tray, every command against it with its on-screen
// confirmation, two scripts at once, --quit; and a portable copy beside
// the installed one with its settings in its own data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/test_env.h"
#include "support/x11/placed_window.h"
#include "support/x11/test_desktop.h"

// After the test framework, whose names Xlib's macros would clash with.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Json = nlohmann::json;

// The unpacked package's bin folder, or the build's programs.
fs::path program() {
    if (const char* root = std::getenv("ORBALUNE_INSTALLED_ROOT"); root && *root)
        return fs::path(root) / "usr" / "bin" / "orbalune";
    return app_executable();
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

struct Outcome {
    int exit_code = -1;
    std::string out, err;
};

// Runs `exe` with `arguments` as a script would, for a user whose home is `home`.
Outcome command(const fs::path& exe, const fs::path& home, const std::string& arguments) {
    const fs::path err_file = home / "command.err";
    Outcome o;
    o.out = run("env HOME=" + quoted(home.string()) + " APPDATA= XDG_CONFIG_HOME= XDG_DATA_HOME= " +
                    quoted(exe.string()) + " " + arguments + " 2>" + quoted(err_file.string()),
                &o.exit_code);
    o.err = read_file(err_file);
    return o;
}

Json status(const fs::path& exe, const fs::path& home) {
    const Outcome o = command(exe, home, "--status");
    return o.exit_code == 0 ? Json::parse(o.out, nullptr, false) : Json();
}

// The instances of `exe` that run for `home` (started detached: not our children).
std::vector<pid_t> instances(const fs::path& exe, const fs::path& home) {
    std::vector<pid_t> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code link_ec;
        if (fs::read_symlink(entry.path() / "exe", link_ec) != exe) continue;
        std::string env = read_file(entry.path() / "environ");
        std::replace(env.begin(), env.end(), '\0', '\n');
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (("\n" + env).find("\nHOME=" + home.string() + "\n") != std::string::npos && !process_gone(pid))
            out.push_back(pid);
    }
    return out;
}

bool osd_shows(const std::string& text) {
    return !run("xdotool search --onlyvisible --name '^" + text + "$' 2>/dev/null").empty();
}

// Stops what a failed test left running, by its ids.
void stop_instances(const fs::path& exe, const fs::path& home) {
    for (pid_t pid : instances(exe, home)) ::kill(pid, SIGTERM);
    wait_until([&] { return instances(exe, home).empty(); }, 10s);
    for (pid_t pid : instances(exe, home)) ::kill(pid, SIGKILL);
}

TEST(CommandLine, EveryCommandReachesTheInstanceWhichACommandStarts) {
    const fs::path exe = program();
    ASSERT_TRUE(fs::is_regular_file(exe)) << exe;
    TestDesktop desktop({.monitors = 3, .tray = true});
    TempDir home;
    const fs::path file = home.path() / ".config" / "Orbalune" / "settings.json";

    // No instance: --status says so; a bad option changes nothing, starts nothing.
    Outcome o = command(exe, home.path(), "--status");
    EXPECT_EQ(o.exit_code, 3);
    EXPECT_EQ(o.out, "{\"running\": false}\n");
    for (const char* bad : {"--opacity 5", "--bogus", "--on --off", "--profile"}) {
        o = command(exe, home.path(), bad);
        EXPECT_EQ(o.exit_code, 2) << bad;
        EXPECT_NE(o.err.find("usage: orbalune"), std::string::npos) << bad << ": " << o.err;
        EXPECT_FALSE(fs::exists(file)) << bad;
    }

    // A profile to load, and a game fullscreen on the middle monitor.
    write_file(file, R"({"profiles": {"Night": {"mode": "solid_black", "opacity": 0.5}}, "transition_duration": 0})");
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    const Window game = map_placed_window(dpy, 700, 40, 200, 150, 0);
    const std::string id = std::to_string(game);
    ASSERT_TRUE(wait_until([&] { return run("wmctrl -l").find("0x") != std::string::npos; }, 10s));
    run("wmctrl -i -a " + id);
    run("wmctrl -i -r " + id + " -b add,fullscreen");

    // No instance: --on starts one in the tray (no settings window), which
    // applies it once it runs.
    o = command(exe, home.path(), "--on");
    EXPECT_EQ(o.exit_code, 0) << o.err;
    ASSERT_EQ(instances(exe, home.path()).size(), 1u);
    Json s = status(exe, home.path());
    EXPECT_EQ(s["running"], true) << s;
    EXPECT_EQ(s["enabled"], true) << s;
    EXPECT_EQ(s["cover_rule"], "fullscreen") << s;
    EXPECT_TRUE(wait_until([&] { return status(exe, home.path())["covered_monitors"] == Json::array({0, 2}); }, 15s))
        << status(exe, home.path());
    EXPECT_FALSE(wait_for_settings_window(2s));

    struct Step {
        const char* arguments;
        int exit_code;
        const char* key;  // the --status field that shows it
        Json value;
        const char* message;  // the on-screen confirmation, or the error's text
    };
    const std::vector<Step> steps = {
        {"--off", 0, "enabled", false, "Dimmer OFF"},
        {"--toggle", 0, "enabled", true, "Dimmer ON"},
        {"--opacity 40", 0, "opacity", 40, "Opacity: 40%"},
        {"--opacity=75%", 0, "opacity", 75, "Opacity: 75%"},
        {"--mode aurora_drift", 0, "mode", "aurora_drift", "Effect: Aurora Drift"},
        {"--profile Night", 0, "profile", "Night", "Profile: Night"},
        {"--profile Nope", 1, "profile", "Night", "no profile named \"Nope\""},
        {"--mode no_such_effect", 2, "mode", "solid_black", "usage: orbalune"},
    };
    for (const Step& step : steps) {
        o = command(exe, home.path(), step.arguments);
        EXPECT_EQ(o.exit_code, step.exit_code) << step.arguments << ": " << o.err;
        s = status(exe, home.path());
        EXPECT_EQ(s[step.key], step.value) << step.arguments << ": " << s;
        if (step.exit_code == 0)
            EXPECT_TRUE(wait_until([&] { return osd_shows(step.message); }, 10s)) << step.arguments;
        else
            EXPECT_NE(o.err.find(step.message), std::string::npos) << step.arguments << ": " << o.err;
    }
    // The profile's opacity came with it.
    EXPECT_EQ(s["opacity"], 50) << s;

    // Two scripts at once: both are applied.
    Process off({exe.string(), "--off"}, {"HOME=" + home.path().string(), "APPDATA=", "XDG_CONFIG_HOME="});
    Process dim({exe.string(), "--opacity", "30"}, {"HOME=" + home.path().string(), "APPDATA=", "XDG_CONFIG_HOME="});
    EXPECT_EQ(off.wait(20s), 0);
    EXPECT_EQ(dim.wait(20s), 0);
    s = status(exe, home.path());
    EXPECT_EQ(s["enabled"], false) << s;
    EXPECT_EQ(s["opacity"], 30) << s;
    EXPECT_TRUE(wait_until([&] { return status(exe, home.path())["covered_monitors"] == Json::array(); }, 15s));
    const auto saved = Json::parse(read_file(file), nullptr, false);
    EXPECT_EQ(saved.value("opacity", 0.0), 0.3);

    // --quit ends it; its socket goes with it.
    o = command(exe, home.path(), "--quit");
    EXPECT_EQ(o.exit_code, 0) << o.err;
    EXPECT_TRUE(wait_until([&] { return instances(exe, home.path()).empty(); }, 15s));
    EXPECT_FALSE(fs::exists(file.parent_path() / "OrbaluneSingleInstance.sock"));
    EXPECT_EQ(command(exe, home.path(), "--status").exit_code, 3);
    stop_instances(exe, home.path());
    XDestroyWindow(dpy, game);
    XCloseDisplay(dpy);
}

TEST(CommandLine, APortableCopyKeepsItsSettingsBesideItAndRunsBesideTheInstalledOne) {
    const fs::path exe = program();
    ASSERT_TRUE(fs::is_regular_file(exe)) << exe;
    TestDesktop desktop({.monitors = 2, .tray = true});
    TempDir home, copy;
    // The programs' folder with what lies around it (resources), linked
    // rather than copied where the file system allows.
    const fs::path top = exe.parent_path().filename() == "bin" ? exe.parent_path().parent_path() : exe.parent_path();
    ASSERT_EQ(std::system(("cp -al " + quoted(top.string()) + " " + quoted((copy.path() / "app").string()) +
                           " 2>/dev/null || cp -r " + quoted(top.string()) + " " +
                           quoted((copy.path() / "app").string()))
                              .c_str()),
              0);
    const fs::path portable_exe = copy.path() / "app" / fs::relative(exe, top);
    const fs::path data = portable_exe.parent_path() / "data";
    write_file(portable_exe.parent_path() / "portable.txt", "Orbalune keeps its settings in data/ beside it.\n");

    EXPECT_EQ(command(portable_exe, home.path(), "--opacity 30").exit_code, 0);
    EXPECT_EQ(command(exe, home.path(), "--opacity 60").exit_code, 0);
    // Two instances, each with its own settings.
    EXPECT_EQ(status(portable_exe, home.path())["opacity"], 30);
    EXPECT_EQ(status(exe, home.path())["opacity"], 60);
    const auto portable_settings = Json::parse(read_file(data / "settings.json"), nullptr, false);
    EXPECT_EQ(portable_settings.value("opacity", 0.0), 0.3);
    EXPECT_TRUE(fs::is_regular_file(data / "orbalune.log"));
    EXPECT_TRUE(fs::is_directory(data / "shaders"));
    const auto installed_settings =
        Json::parse(read_file(home.path() / ".config" / "Orbalune" / "settings.json"), nullptr, false);
    EXPECT_EQ(installed_settings.value("opacity", 0.0), 0.6);

    EXPECT_EQ(command(portable_exe, home.path(), "--quit").exit_code, 0);
    EXPECT_EQ(command(exe, home.path(), "--quit").exit_code, 0);
    EXPECT_TRUE(wait_until(
        [&] { return instances(exe, home.path()).empty() && instances(portable_exe, home.path()).empty(); }, 15s));
    stop_instances(exe, home.path());
    stop_instances(portable_exe, home.path());
}

}  // namespace
}  // namespace orbalune::testing
