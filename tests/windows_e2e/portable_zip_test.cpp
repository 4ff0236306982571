// The Windows zip as a portable copy under Wine, with commands from the
// command line: unpacked anywhere, its portable.txt keeps the settings and
// the log in data\ beside orbalune.exe and nothing under AppData; a command
// starts it in the tray, --status prints its state, --quit ends it.
//
// The zip lies beside the installer that ORBALUNE_WINDOWS_INSTALLER names
// (tools/windows-package.sh writes both). Without it the test is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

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

TEST(PortableZip, KeepsEverythingBesideItAndTakesCommands) {
    const auto installer = platform::environment_variable("ORBALUNE_WINDOWS_INSTALLER");
    if (!installer) GTEST_SKIP() << "ORBALUNE_WINDOWS_INSTALLER is not set (tools/run-tests.sh sets it)";
    const fs::path zip = fs::path(*installer).replace_extension(".zip");
    ASSERT_TRUE(fs::is_regular_file(zip)) << zip;

    TestDesktop desktop({.monitors = 2, .size = "1024x640", .tray = true});
    TempDir prefix, unpacked;
    ScopedEnv wineprefix("WINEPREFIX", prefix.path().string());
    ScopedEnv winedebug("WINEDEBUG", "-all");
    ScopedEnv overrides("WINEDLLOVERRIDES", "winedbg.exe=d;mscoree,mshtml=");
    // Ends every process of the prefix before the desktop goes, whatever the outcome.
    struct EndWine {
        ~EndWine() { run("wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1"); }
    } end_wine;
    int code = -1;
    run("wineboot -i >/dev/null 2>&1 && wineserver -w", &code);
    ASSERT_EQ(code, 0) << "wineboot failed";
    // The two monitors through Xinerama, as a real machine has them.
    run("wine reg add 'HKCU\\Software\\Wine\\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1");
    run("wineserver -k; wineserver -w; wineserver -p >/dev/null 2>&1 </dev/null");
    run("cd " + quoted(unpacked.path().string()) + " && unzip -q " + quoted(zip.string()), &code);
    ASSERT_EQ(code, 0);
    const fs::path folder = unpacked.path() / zip.stem();
    const fs::path exe = folder / "orbalune.exe";
    ASSERT_TRUE(fs::is_regular_file(folder / "portable.txt"));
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
    EXPECT_EQ(orbalune_entries(prefix.path() / "drive_c" / "users"), std::vector<fs::path>{});

    orbalune("--quit", &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(wait_until(
        [&] {
            orbalune("--status", &code);
            return code == 3;
        },
        30s));
}

}  // namespace
}  // namespace orbalune::testing
