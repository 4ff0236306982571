// The settings window through the accessibility bus (AT-SPI): a private
// session bus and accessibility bus, the real application, and a script that
// finds controls by name and role and uses them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <signal.h>

#include <filesystem>
#include <thread>

#include "support/test_env.h"
#include "support/x11/test_desktop.h"

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(Accessibility, ScreenReaderPathThroughTheSettingsWindow) {
    if (!fs::exists("/usr/libexec/at-spi-bus-launcher") || !fs::exists("/usr/bin/dbus-daemon"))
        GTEST_SKIP() << "at-spi2-core and dbus are not installed";
    TestDesktop desktop({.monitors = 3, .size = "1280x800"});
    TempDir work;
    // A session bus of our own; its address is the first line it prints.
    Process bus({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"}, {},
                work.path() / "bus.txt");
    std::string address;
    ASSERT_TRUE(wait_until(
        [&] {
            address = read_file(work.path() / "bus.txt");
            return address.find('\n') != std::string::npos;
        },
        10s));
    address.resize(address.find('\n'));
    const std::string bus_env = "DBUS_SESSION_BUS_ADDRESS=" + address;
    Process registry({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, {bus_env},
                     work.path() / "atspi.log");

    const fs::path file = work.path() / "Orbalune" / "settings.json";
    write_file(file, "{}");
    Process app({app_executable().string()},
                {bus_env, "APPDATA=" + work.path().string(), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"},
                work.path() / "app.log");
    ASSERT_TRUE(wait_for_settings_window(30s)) << read_file(work.path() / "app.log");

    int code = -1;
    const std::string script = (source_dir() / "tests" / "integration" / "atspi_drive.py").string();
    const std::string output =
        run(bus_env + " /usr/bin/python3 " + script + " 2>&1", &code);
    EXPECT_EQ(code, 0) << output;

    // The last change may still be on its way to the file.
    nlohmann::ordered_json saved;
    wait_until(
        [&] {
            saved = nlohmann::ordered_json::parse(read_file(file), nullptr, false);
            return saved.is_object() && saved.contains("profiles") && saved["profiles"].contains("Night");
        },
        10s);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved.value("overlay_vsync", true), false);
    EXPECT_NEAR(saved.value("opacity", 0.0), 0.1 + 0.9 * 0.25, 1e-9);
    EXPECT_TRUE(saved["profiles"].contains("Night")) << saved.dump();
    // "Close" hid the window; the application runs on.
    EXPECT_TRUE(wait_until(
        [] { return run("xdotool search --onlyvisible --name '^Orbalune$' 2>/dev/null").empty(); }, 5s));
    EXPECT_TRUE(app.running());
    app.kill_now(15);
    app.wait(10s);
    // The launcher's own accessibility bus goes with it.
    for (pid_t child : child_pids(registry.pid())) ::kill(child, SIGTERM);
    registry.kill_now(15);
    registry.wait(5s);
}

}  // namespace
}  // namespace orbalune::testing
