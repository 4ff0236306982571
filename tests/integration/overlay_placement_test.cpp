// The whole application under a window manager that places windows by
// itself: mutter on Xorg with three real RandR outputs and a panel that
// reserves a strut along the top of the first monitor. A game fullscreen on
// the middle monitor must get overlays on exactly the other two, stay in
// view itself and keep the input focus. (Mutter keeps a managed window out
// of a strut by moving it onto a monitor where it fits: over the game.)
#include <gtest/gtest.h>
#include <signal.h>

#include <nlohmann/json.hpp>
#include <sstream>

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

constexpr int W = 640, H = 360;
const Rect MONITOR[3] = {{0, 0, W, H}, {W, 0, W, H}, {2 * W, 0, W, H}};
constexpr unsigned long GAME_COLOUR = 0x3366cc;

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// Where the X server has window `id` (decimal), in root coordinates.
std::optional<Rect> geometry_of(const std::string& id) {
    std::istringstream lines(run("xwininfo -id " + id + " 2>/dev/null"));
    Rect r;
    int found = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, colon), value = line.substr(colon + 1);
        if (key.find("Absolute upper-left X") != std::string::npos) r.x = std::stoi(value), ++found;
        if (key.find("Absolute upper-left Y") != std::string::npos) r.y = std::stoi(value), ++found;
        if (key == "  Width") r.width = std::stoi(value), ++found;
        if (key == "  Height") r.height = std::stoi(value), ++found;
    }
    return found == 4 ? std::optional<Rect>(r) : std::nullopt;
}

std::string describe(const std::optional<Rect>& r) {
    if (!r) return "(none)";
    return std::to_string(r->width) + "x" + std::to_string(r->height) + "+" + std::to_string(r->x) +
           "+" + std::to_string(r->y);
}

// The overlay windows on screen, by where they are.
std::vector<Rect> overlay_windows() {
    std::vector<Rect> out;
    std::istringstream ids(run("xdotool search --all --onlyvisible --name '^Orbalune Overlay$' 2>/dev/null"));
    for (std::string id; std::getline(ids, id);)
        if (const auto r = geometry_of(id)) out.push_back(*r);
    std::sort(out.begin(), out.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
    return out;
}

// The game: an ordinary managed window of one colour, placed on the middle
// monitor by the position the user asked for.
class Game {
public:
    Game() : display_(XOpenDisplay(nullptr)) {
        if (!display_) throw std::runtime_error("no display");
        window_ = testing::map_placed_window(display_, W + 100, 60, 300, 200, GAME_COLOUR);
    }
    ~Game() {
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    std::string id() const { return std::to_string(window_); }

private:
    Display* display_;
    Window window_;
};

bool is_red(const std::optional<Rgb>& p) { return p && p->r > 200 && p->g < 40 && p->b < 40; }
bool is_game(const std::optional<Rgb>& p) {
    return p && std::abs(p->r - 0x33) <= 3 && std::abs(p->g - 0x66) <= 3 && std::abs(p->b - 0xcc) <= 3;
}

std::string pixel_text(const std::optional<Rgb>& p) {
    if (!p) return "(none)";
    return "(" + std::to_string(p->r) + "," + std::to_string(p->g) + "," + std::to_string(p->b) + ")";
}

TEST(OverlayPlacement, MutterWithAPanelCoversExactlyTheOtherMonitorsAndLeavesTheGameItsFocus) {
    TestDesktop desktop({.monitors = 3, .server = "xorg", .wm = "mutter", .panel = true});
    TempDir appdata;
    const fs::path settings = appdata.path() / "Orbalune" / "settings.json";
    write_file(settings, R"({"enabled": true, "mode": "static_color", "static_color": "#ff0000",
                             "opacity": 1.0, "transition_duration": 0})");
    Process app({app_executable().string()}, {"APPDATA=" + appdata.path().string()},
                appdata.path() / "out.log");
    const auto log = [&] { return read_file(appdata.path() / "out.log"); };
    // "enabled" is forced off and saved at start: the saved file shows the
    // application is up. The settings window then opens and takes the focus.
    ASSERT_TRUE(wait_until(
        [&] {
            const auto j = Json::parse(read_file(settings), nullptr, false);
            return j.is_object() && j.contains("overlay_fps") && j["enabled"] == false;
        },
        20s))
        << log();
    ASSERT_TRUE(wait_for_settings_window(20s)) << log();

    // The game, fullscreen on the middle monitor and active.
    Game game;
    const auto active = [] { return trimmed(run("xdotool getactivewindow 2>/dev/null")); };
    ASSERT_TRUE(wait_until(
        [&] {
            run("wmctrl -i -r " + game.id() + " -b add,fullscreen");
            if (active() != game.id()) run("xdotool windowactivate " + game.id() + " 2>/dev/null");
            return geometry_of(game.id()) == MONITOR[1] && active() == game.id();
        },
        15s))
        << describe(geometry_of(game.id())) << " active " << active();

    auto j = Json::parse(read_file(settings));
    j["enabled"] = true;
    write_file(settings, j.dump(2));

    // Red on every part of monitors 1 and 3 (the panel's strip included),
    // the game's colour on all of monitor 2.
    const std::vector<std::pair<int, int>> covered = {
        {W / 2, H / 2}, {5, 5}, {W - 5, H - 5}, {2 * W + W / 2, H / 2}, {2 * W + 5, 5}, {3 * W - 5, H - 5}};
    // Its edges too: nothing of an overlay (a shadow, say) may fall on it.
    const std::vector<std::pair<int, int>> game_points = {{W + W / 2, H / 2}, {W + 5, 5}, {2 * W - 5, H - 5}};
    const auto screen_right = [&] {
        for (const auto& [x, y] : covered)
            if (!is_red(screen_pixel(x, y))) return false;
        for (const auto& [x, y] : game_points)
            if (!is_game(screen_pixel(x, y))) return false;
        return true;
    };
    const bool right = wait_until(screen_right, 20s);
    std::string seen;
    for (const auto& [x, y] : covered)
        seen += " covered " + std::to_string(x) + "," + std::to_string(y) + pixel_text(screen_pixel(x, y));
    for (const auto& [x, y] : game_points)
        seen += " game " + std::to_string(x) + "," + std::to_string(y) + pixel_text(screen_pixel(x, y));
    std::string where;
    for (const Rect& r : overlay_windows()) where += " " + describe(r);
    EXPECT_TRUE(right) << seen << "\noverlay windows:" << where << "\n" << log();
    EXPECT_EQ(overlay_windows(), (std::vector<Rect>{MONITOR[0], MONITOR[2]})) << where;
    // Shown without activation: the game keeps the focus and its place.
    EXPECT_EQ(active(), game.id());
    EXPECT_EQ(trimmed(run("xdotool getwindowfocus 2>/dev/null")), game.id());
    EXPECT_EQ(geometry_of(game.id()), MONITOR[1]) << describe(geometry_of(game.id()));
    EXPECT_TRUE(app.running()) << log();
    app.kill_now(SIGTERM);
    EXPECT_TRUE(app.wait(15s).has_value()) << log();
}

}  // namespace
}  // namespace orbalune::testing
