// The Windows zip as a portable copy under Wine, with commands from the
// command line: unpacked anywhere, its portable.txt keeps the settings and
// the log in data\ beside orbalune.exe and nothing under AppData; a command
// starts it in the tray, --status prints its state, --quit ends it.
// On one monitor a plain start shows "Not enough monitors" and exits, while
// the start at sign-in (--autostart) shows no window and waits in the tray.
//
// The zip lies beside the installer that ORBALUNE_WINDOWS_INSTALLER names
// (tools/windows-package.sh writes both). Without it the test is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "platform/environment.h"
#include "support/test_env.h"
#include "support/x11/test_desktop.h"

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

// Every file and folder under `folder` whose name mentions Orbalune.
std::vector<fs::path> orbalune_entries(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name.find("orbalune") != std::string::npos) found.push_back(it->path());
    }
    return found;
}

// X ids of the visible windows of a Wine program (Wine names their class
// after the executable).
std::vector<std::string> visible_windows(const std::string& exe) {
    std::vector<std::string> ids;
    std::istringstream lines(run("xdotool search --onlyvisible --classname " + quoted("^" + exe + "$") +
                                 " 2>/dev/null"));
    for (std::string id; std::getline(lines, id);)
        if (!id.empty()) ids.push_back(id);
    return ids;
}

// A tray icon of Wine's system tray (in Wine's explorer process) embedded in
// the test desktop's tray host.
bool wine_tray_icon_shown() {
    std::istringstream tree(run("xwininfo -root -tree"));
    long host_indent = -1;
    for (std::string line; std::getline(tree, line);) {
        const long indent = static_cast<long>(line.find_first_not_of(' '));
        if (line.find("(\"tint2\"") != std::string::npos) {
            host_indent = indent;
            continue;
        }
        if (indent <= host_indent) host_indent = -1;
        if (host_indent >= 0 && line.find("(\"explorer.exe\"") != std::string::npos) return true;
    }
    return false;
}

// A fresh Wine prefix holding the unpacked zip, for one test on a desktop
// that already runs. Ends every process of the prefix before the desktop
// goes, whatever the outcome.
class WineCopy {
public:
    WineCopy()
        : wineprefix_("WINEPREFIX", prefix_.path().string()),
          winedebug_("WINEDEBUG", "-all"),
          overrides_("WINEDLLOVERRIDES", "winedbg.exe=d;mscoree,mshtml=") {}
    ~WineCopy() { run("wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1"); }
    WineCopy(const WineCopy&) = delete;
    WineCopy& operator=(const WineCopy&) = delete;

    // Prepares the prefix and unpacks `zip`; an empty string when all went
    // well, else what failed.
    std::string prepare(const fs::path& zip) {
        int code = -1;
        run("wineboot -i >/dev/null 2>&1 && wineserver -w", &code);
        if (code != 0) return "wineboot failed";
        // The monitors through Xinerama, as a real machine has them.
        run("wine reg add 'HKCU\\Software\\Wine\\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1");
        run("wineserver -k; wineserver -w; wineserver -p >/dev/null 2>&1 </dev/null");
        run("cd " + quoted(unpacked_.path().string()) + " && unzip -q " + quoted(zip.string()), &code);
        if (code != 0) return "unzip failed";
        folder_ = unpacked_.path() / zip.stem();
        if (!fs::is_regular_file(folder_ / "portable.txt")) return "no portable.txt in the zip";
        return "";
    }

    const fs::path& prefix() const { return prefix_.path(); }
    const fs::path& folder() const { return folder_; }
    fs::path exe() const { return folder_ / "orbalune.exe"; }

private:
    TempDir prefix_, unpacked_;
    ScopedEnv wineprefix_, winedebug_, overrides_;
    fs::path folder_;
};

std::optional<fs::path> portable_zip() {
    const auto installer = platform::environment_variable("ORBALUNE_WINDOWS_INSTALLER");
    if (!installer) return std::nullopt;
    return fs::path(*installer).replace_extension(".zip");
}

TEST(PortableZip, KeepsEverythingBesideItAndTakesCommands) {
    const auto zip = portable_zip();
    if (!zip) GTEST_SKIP() << "ORBALUNE_WINDOWS_INSTALLER is not set (tools/run-tests.sh sets it)";
    ASSERT_TRUE(fs::is_regular_file(*zip)) << *zip;

    TestDesktop desktop({.monitors = 2, .size = "1024x640", .tray = true});
    WineCopy copy;
    ASSERT_EQ(copy.prepare(*zip), "");
    const fs::path folder = copy.folder();
    const fs::path exe = copy.exe();
    int code = -1;
    const auto orbalune = [&](const std::string& arguments, int* exit_code) {
        return run("timeout 120 wine " + quoted(exe.string()) + " " + arguments + " 2>/dev/null", exit_code);
    };

    EXPECT_EQ(trim(orbalune("--status", &code)), "{\"running\": false}");
    EXPECT_EQ(code, 3);
    orbalune("--volume 3", &code);
    EXPECT_EQ(code, 2);
    // No instance: the command starts one and is applied.
    orbalune("--opacity 30", &code);
    EXPECT_EQ(code, 0);
    orbalune("--on", &code);
    EXPECT_EQ(code, 0);
    const auto status = nlohmann::json::parse(orbalune("--status", &code), nullptr, false);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(status.value("opacity", 0), 30) << status;
    EXPECT_EQ(status.value("enabled", false), true) << status;
    orbalune("--profile none_such", &code);
    EXPECT_EQ(code, 1);

    const auto settings = nlohmann::json::parse(read_file(folder / "data" / "settings.json"), nullptr, false);
    EXPECT_EQ(settings.value("opacity", 0.0), 0.3) << settings;
    EXPECT_TRUE(fs::is_regular_file(folder / "data" / "orbalune.log"));
    EXPECT_TRUE(fs::is_directory(folder / "data" / "shaders"));
    // Nothing in the user's folders (roaming and local AppData alike).
    EXPECT_EQ(orbalune_entries(copy.prefix() / "drive_c" / "users"), std::vector<fs::path>{});

    orbalune("--quit", &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(wait_until(
        [&] {
            orbalune("--status", &code);
            return code == 3;
        },
        30s));
}

// One monitor: a plain start says so and exits; the start at sign-in shows
// no window at all (no start-up card, no settings window, no notice) and
// waits in the tray, still running and still starting after the first
// re-checks. Whether it then starts when a second monitor comes cannot be
// seen under Wine: through Xinerama it reads the monitors once, when its
// desktop process starts (a monitor added later stays unseen).
TEST(PortableZip, StartAtSignInWaitsQuietlyOnOneMonitor) {
    const auto zip = portable_zip();
    if (!zip) GTEST_SKIP() << "ORBALUNE_WINDOWS_INSTALLER is not set (tools/run-tests.sh sets it)";
    ASSERT_TRUE(fs::is_regular_file(*zip)) << *zip;

    TestDesktop desktop({.monitors = 1, .size = "1024x640", .tray = true});
    WineCopy copy;
    ASSERT_EQ(copy.prepare(*zip), "");
    const std::string exe = quoted(copy.exe().string());

    // The plain start: the notice (400 x 200, OK as its default button),
    // then exit code 1 once it is dismissed.
    {
        Process plain({"/bin/sh", "-c", "exec wine " + exe + " 2>/dev/null"});
        std::string notice;
        ASSERT_TRUE(wait_until(
            [&] {
                for (const std::string& id : visible_windows("orbalune.exe")) {
                    const std::string info = run("xwininfo -id " + id + " 2>/dev/null");
                    if (info.find("Width: 400\n") != std::string::npos &&
                        info.find("Height: 200\n") != std::string::npos)
                        notice = id;
                }
                return !notice.empty();
            },
            60s))
            << "no \"Not enough monitors\" notice";
        std::optional<int> exit_code;
        ASSERT_TRUE(wait_until(
            [&] {
                run("xdotool windowactivate --sync " + notice + " key Return 2>/dev/null");
                exit_code = plain.wait(3s);
                return exit_code.has_value();
            },
            30s))
            << "the notice did not close";
        EXPECT_EQ(exit_code, 1);
    }

    // The start at sign-in.
    Process quiet({"/bin/sh", "-c", "exec wine " + exe + " --autostart 2>/dev/null"});
    ASSERT_TRUE(wait_until(wine_tray_icon_shown, 60s)) << "no tray icon";
    // Past the first re-checks (every 3 s): still no window, still running.
    const auto until = std::chrono::steady_clock::now() + 8s;
    std::vector<std::string> shown;
    while (shown.empty() && std::chrono::steady_clock::now() < until) {
        shown = visible_windows("orbalune.exe");
        std::this_thread::sleep_for(250ms);
    }
    EXPECT_EQ(shown, std::vector<std::string>{}) << "a window showed at sign-in";
    EXPECT_TRUE(quiet.running()) << "it exited instead of waiting";
    // It answers as an instance that has not started yet.
    int code = -1;
    const auto status = nlohmann::json::parse(
        run("timeout 60 wine " + exe + " --status 2>/dev/null", &code), nullptr, false);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(status.value("running", false), true) << status;
    EXPECT_EQ(status.value("starting", false), true) << status;
}

}  // namespace
}  // namespace orbalune::testing
