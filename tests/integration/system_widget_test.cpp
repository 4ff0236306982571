// The system widget on a test desktop: placed in the chosen corner of the
// chosen monitor, above a window activated after it, taking no pointer input
// unless it is being moved, and a drag in move mode reporting the new
// corner; above a fullscreen window on its monitor and above an overlay
// started after it.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>

#include "overlay/overlay_start_values.h"
#include "support/test_env.h"
#include "ui/system_widget.h"
#include "support/ui/pump.h"
#include "support/x11/test_desktop.h"

// Xlib last: its macros clash with the toolkit's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;

// A plain window that counts the button presses it receives.
class ClickTarget {
public:
    explicit ClickTarget(int x, int y, int w, int h) {
        display_ = XOpenDisplay(nullptr);
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y, w, h, 0, 0,
                                      WhitePixel(display_, DefaultScreen(display_)));
        XSelectInput(display_, window_, ButtonPressMask);
        XSizeHints hints{};
        hints.flags = USPosition | USSize;
        hints.x = x;
        hints.y = y;
        hints.width = w;
        hints.height = h;
        XSetWMNormalHints(display_, window_, &hints);
        XStoreName(display_, window_, "below");
        XMapWindow(display_, window_);
        XSync(display_, False);
    }
    ~ClickTarget() {
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    int presses() {
        while (XPending(display_) > 0) {
            XEvent e;
            XNextEvent(display_, &e);
            if (e.type == ButtonPress) ++presses_;
        }
        return presses_;
    }

private:
    Display* display_ = nullptr;
    Window window_ = 0;
    int presses_ = 0;
};

// How many input rectangles the window and its frame have (0: clicks pass).
std::vector<int> input_rectangles(WId id) {
    std::vector<int> counts;
    Display* display = XOpenDisplay(nullptr);
    Window window = static_cast<Window>(id);
    for (int depth = 0; depth < 4 && window != 0; ++depth) {
        int count = 0, ordering = 0;
        XRectangle* rects = XShapeGetRectangles(display, window, ShapeInput, &count, &ordering);
        if (rects != nullptr) XFree(rects);
        counts.push_back(count);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &n)) break;
        if (children != nullptr) XFree(children);
        if (parent == root) break;
        window = parent;
    }
    XCloseDisplay(display);
    return counts;
}

// True when the screen shows the widget's dark panel at `spot` (the windows
// it must stay above are white).
bool panel_shown_at(QPoint spot) {
    const auto pixel = screen_pixel(spot.x(), spot.y());
    return pixel.has_value() && pixel->r + pixel->g + pixel->b < 200;
}

std::string xy(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

TEST(SystemWidgetDesktop, CornerClickThroughAndDrag) {
    TestDesktop desktop({.monitors = 3});
    int argc = 1;
    char name[] = "system_widget_test";
    char* argv[] = {name, nullptr};
    QApplication toolkit(argc, argv);

    SystemWidget widget;
    SystemWidgetConfig config;
    config.position = "top_right";
    config.monitor = 1;  // the second monitor: 640..1279
    widget.configure(config);
    widget.start();
    ASSERT_TRUE(pump_until([&] { return widget.window()->isVisible(); }, 5s));
    const QRect expected(1280 - 190 - 14, 14, 190, widget.window()->height());
    EXPECT_TRUE(pump_until([&] { return widget.window()->frameGeometry() == expected; }, 5s))
        << widget.window()->frameGeometry().x() << "," << widget.window()->frameGeometry().y();

    // A window under the widget gets the clicks that land on the widget; it
    // is white and activated after the widget, which still stays on top.
    ClickTarget below(700, 0, 580, 300);
    ASSERT_TRUE(pump_until([] { return run("wmctrl -l").find("below") != std::string::npos; }, 10s));
    run("wmctrl -a below 2>/dev/null");
    // Active and drawn: white beside the widget.
    ASSERT_TRUE(pump_until(
        [] {
            const auto p = screen_pixel(760, 200);
            return run("xdotool getactivewindow getwindowname 2>/dev/null").starts_with("below") && p &&
                   p->r + p->g + p->b > 700;
        },
        10s));
    const QPoint label_spot = widget.window()->frameGeometry().topLeft() + QPoint(8, 30);
    const auto pixel = screen_pixel(label_spot.x(), label_spot.y());
    ASSERT_TRUE(pixel.has_value());
    EXPECT_LT(pixel->r + pixel->g + pixel->b, 200) << "the widget is not on top of the window";
    // Click-through: the widget and the window manager's frame around it
    // take no pointer input (empty input regions on the server).
    pump_for(1000ms);  // a redraw or two, after the frame exists
    const auto passing = input_rectangles(widget.window()->winId());
    ASSERT_FALSE(passing.empty());
    for (int count : passing) EXPECT_EQ(count, 0);

    // In move mode the widget takes the pointer itself, and a drag moves it.
    int moved_x = -1, moved_y = -1;
    widget.on_moved = [&](int x, int y) {
        moved_x = x;
        moved_y = y;
    };
    widget.set_edit_mode(true);
    EXPECT_TRUE(pump_until(
        [&] {
            const auto rects = input_rectangles(widget.window()->winId());
            return !rects.empty() && std::all_of(rects.begin(), rects.end(), [](int c) { return c > 0; });
        },
        5s));
    const QPoint grip = widget.window()->frameGeometry().center();
    run("xdotool mousemove " + xy(grip) + " mousedown 1");
    pump_for(200ms);
    run("xdotool mousemove " + xy(grip + QPoint(-100, 60)));
    pump_for(300ms);
    run("xdotool mouseup 1");
    EXPECT_TRUE(pump_until([&] { return moved_x >= 0; }, 5s));
    EXPECT_EQ(below.presses(), 0) << "the press in move mode reached the window below";
    EXPECT_NEAR(moved_x, expected.x() - 100, 3);
    EXPECT_NEAR(moved_y, expected.y() + 60, 3);
    EXPECT_EQ(widget.config().position, "custom");
    widget.stop();
    EXPECT_FALSE(widget.running());
}

TEST(SystemWidgetDesktop, StaysAboveAFullscreenWindowAndAnOverlayStartedLater) {
    TestDesktop desktop({.monitors = 3});
    int argc = 1;
    char name[] = "system_widget_test";
    char* argv[] = {name, nullptr};
    QApplication toolkit(argc, argv);

    SystemWidget widget;
    SystemWidgetConfig config;
    config.position = "top_left";
    config.monitor = 1;  // 640..1279
    widget.configure(config);
    widget.start();
    ASSERT_TRUE(pump_until([&] { return widget.window()->isVisible(); }, 5s));
    const QPoint spot = QPoint(640 + 14, 14) + QPoint(30, 40);
    ASSERT_TRUE(pump_until([&] { return panel_shown_at(spot); }, 5s));

    auto shows = [](int x, int y, auto&& is) {
        return wait_until(
            [&] {
                const auto p = screen_pixel(x, y);
                return p.has_value() && is(*p);
            },
            10s);
    };
    // A white "game" on the widget's monitor, activated and made fullscreen:
    // it covers the monitor, and not the widget.
    ClickTarget game(700, 60, 300, 200);
    ASSERT_TRUE(wait_until([] { return run("wmctrl -l").find("below") != std::string::npos; }, 10s));
    run("wmctrl -a below; wmctrl -r below -b add,fullscreen");
    ASSERT_TRUE(shows(1279, 359, [](const Rgb& p) { return p.r + p.g + p.b > 700; }))
        << "the game is not fullscreen";
    EXPECT_TRUE(pump_until([&] { return panel_shown_at(spot); }, 5s))
        << "the fullscreen window covers the widget";

    // A red overlay (kept above every managed window) mapped on the
    // widget's monitor after the widget: above the game, below the widget,
    // also once the game is brought to the front again.
    OverlayStartValues values;
    values.monitor = {640, 0, 640, 360};
    values.mode = "static_color";
    values.accent_color = "#ff0000";
    values.transition_ms = 0;
    values.fps = 30;
    TempDir appdata;
    Process overlay({overlay_executable().string(), OVERLAY_CHILD_SWITCH, start_values_to_json(values).dump()},
                    {"APPDATA=" + appdata.path().string()}, appdata.path() / "overlay.log");
    const auto red = [](const Rgb& p) { return p.r > 200 && p.g < 60; };
    ASSERT_TRUE(shows(640 + 400, 300, red)) << "no overlay on the monitor";
    EXPECT_TRUE(pump_until([&] { return panel_shown_at(spot); }, 5s)) << "the overlay covers the widget";
    run("wmctrl -a below");
    EXPECT_TRUE(shows(1279, 359, red)) << "the game came above the overlay";
    EXPECT_TRUE(pump_until([&] { return panel_shown_at(spot); }, 5s)) << "the overlay covers the widget";

    // Move mode keeps it on top too.
    widget.set_edit_mode(true);
    EXPECT_TRUE(pump_until([&] { return panel_shown_at(spot); }, 5s));
    overlay.kill_now(15);
    overlay.wait(5s);
    widget.stop();
}

}  // namespace
}  // namespace orbalune::testing
