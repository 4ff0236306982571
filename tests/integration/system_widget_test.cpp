// The system widget on a test desktop: placed in the chosen corner of the
// chosen monitor, above a window activated after it, taking no pointer input
// (on its window and the window manager's frame) unless it is being moved,
// and a drag in move mode reporting the new corner.
#include <gtest/gtest.h>

#include <QApplication>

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
    pump_for(500ms);
    run("wmctrl -a below 2>/dev/null");
    pump_for(300ms);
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
    pump_for(300ms);
    for (int count : input_rectangles(widget.window()->winId())) EXPECT_GT(count, 0);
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

}  // namespace
}  // namespace orbalune::testing
