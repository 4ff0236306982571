// The installed layout: the package's programs run from an unpacked root
// (usr/bin beside usr/share/orbalune) with a fresh home, write their
// settings and log files, and cover the other monitors with a shader effect whose
// file is found among the installed resources.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string_view>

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

// The fields of each paragraph of a Debian control-style file (paragraphs
// apart by blank lines; a line starting with a space continues the field).
using Paragraph = std::map<std::string, std::string>;
std::vector<Paragraph> paragraphs(const std::string& text) {
    std::vector<Paragraph> out(1);
    std::string field;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find_first_not_of(" \t") == std::string::npos) {
            if (!out.back().empty()) out.emplace_back();
            field.clear();
        } else if (line[0] == ' ' || line[0] == '\t') {
            EXPECT_FALSE(field.empty()) << "continuation line without a field: " << line;
            out.back()[field] += "\n" + line.substr(1);
        } else {
            const auto colon = line.find(':');
            EXPECT_NE(colon, std::string::npos) << "not a field: " << line;
            if (colon == std::string::npos) continue;
            field = line.substr(0, colon);
            EXPECT_FALSE(out.back().count(field)) << "field twice in a paragraph: " << field;
            out.back()[field] = line.substr(colon + 1);
        }
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

// The rules of Debian's machine-readable copyright format: the header names
// the format; every Files paragraph has Copyright and License; every licence
// that a Files paragraph only names has its text in a License paragraph, or
// is one of those in /usr/share/common-licenses.
void expect_machine_readable_copyright(const std::string& text) {
    const auto all = paragraphs(text);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].count("Format") ? all[0].at("Format") : "",
              " https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    std::set<std::string> with_text, named;
    for (std::size_t i = 1; i < all.size(); ++i) {
        const Paragraph& p = all[i];
        ASSERT_TRUE(p.count("License")) << "paragraph " << i << " has no License";
        const std::string& license = p.at("License");
        const auto newline = license.find('\n');
        const std::string synopsis = license.substr(1, newline == std::string::npos ? std::string::npos : newline - 1);
        if (p.count("Files")) {
            EXPECT_TRUE(p.count("Copyright")) << "Files paragraph " << i << " has no Copyright";
            if (newline != std::string::npos) with_text.insert(synopsis);
            std::istringstream words(synopsis);
            for (std::string word; words >> word;)
                if (word != "and" && word != "or") named.insert(word);
        } else {
            EXPECT_NE(newline, std::string::npos) << "License paragraph " << synopsis << " has no text";
            with_text.insert(synopsis);
        }
    }
    for (const std::string& name : named)
        EXPECT_TRUE(with_text.count(name) || fs::exists("/usr/share/common-licenses/" + name))
            << "licence " << name << " is named but its text is nowhere";
}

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
    // Orbalune's licence and the notices of the libraries it links or
    // contains, where Debian keeps them.
    const fs::path doc = *root / "usr" / "share" / "doc" / "orbalune";
    const std::string copyright = read_file(doc / "copyright");
    expect_machine_readable_copyright(copyright);
    EXPECT_NE(copyright.find("License: LicenseRef-Orbalune\n Orbalune\n Copyright"), std::string::npos);
    const std::string notices = read_file(doc / "THIRD-PARTY-NOTICES.txt");
    for (const char* part : {"Qt 6", "LGPL-3", "download.qt.io", "SDL2", "SDL2_image", "SDL2_ttf",
                             "FreeType", "libepoxy", "nlohmann/json", "spdlog", "fmt", "mingw-w64"}) {
        EXPECT_NE(notices.find(part), std::string::npos) << part << " missing from the notices";
        if (std::string_view(part) != "mingw-w64") {
            EXPECT_NE(copyright.find(part), std::string::npos) << part << " missing from copyright";
        }
    }
    EXPECT_NE(notices.find("Portions of this software are copyright (C) 2022 The FreeType Project"),
              std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(doc / "LICENSE.txt"));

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
