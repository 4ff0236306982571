// With the toolkit scaled by 1.5 its pixels are not the screen's. Checked in
// the X server's own pixels: the System Widget sits 14 logical (21 physical)
// pixels inside each corner of its monitor's work area, the maximised
// settings window fills the work area of its monitor and no more, and a
// monitor that goes away sends both to the primary monitor's work area. On a
// screen smaller than the window's minimum the window opens filling the work
// area, and its minimum is that work area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "app/orbalune_app.h"
#include "support/test_env.h"
#include "support/ui/app_test_access.h"
#include "support/ui/pump.h"
#include "support/x11/test_desktop.h"
#include "ui/settings_window.h"
#include "ui/system_widget.h"
#include "ui/kit/flat_button.h"
#include "ui/title_bar.h"

// Xlib last: its macros clash with the toolkit's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;

constexpr double SCALE = 1.5;

// What the X server says, in physical pixels.
class Server {
public:
    Server() : display_(XOpenDisplay(nullptr)) {}
    ~Server() { XCloseDisplay(display_); }

    // The monitors by name.
    QRect monitor(const std::string& name) {
        QRect found;
        int count = 0;
        XRRMonitorInfo* list = XRRGetMonitors(display_, DefaultRootWindow(display_), True, &count);
        for (int i = 0; i < count; ++i) {
            char* text = XGetAtomName(display_, list[i].name);
            if (name == text) found = QRect(list[i].x, list[i].y, list[i].width, list[i].height);
            XFree(text);
        }
        if (list != nullptr) XRRFreeMonitors(list);
        return found;
    }
    // The window manager's work area (_NET_WORKAREA) on a monitor.
    QRect work_area(const QRect& monitor) {
        QRect area = monitor;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, DefaultRootWindow(display_),
                               XInternAtom(display_, "_NET_WORKAREA", False), 0, 4, False,
                               XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
            data != nullptr) {
            if (format == 32 && count >= 4) {
                const auto* v = reinterpret_cast<const unsigned long*>(data);
                area = monitor & QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
            }
            XFree(data);
        }
        return area;
    }
    // A window's rectangle in root coordinates.
    QRect window(WId id) {
        XSync(display_, False);
        Window root = 0, child = 0;
        int x = 0, y = 0;
        unsigned int w = 0, h = 0, border = 0, depth = 0;
        if (!XGetGeometry(display_, static_cast<Window>(id), &root, &x, &y, &w, &h, &border, &depth))
            return {};
        XTranslateCoordinates(display_, static_cast<Window>(id), root, 0, 0, &x, &y, &child);
        return QRect(x, y, int(w), int(h));
    }

private:
    Display* display_;
};

std::string text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

bool near(const QRect& a, const QRect& b, int slack) {
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack &&
           std::abs(a.right() - b.right()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
}

// Where the widget of a physical size belongs in a physical work area.
QRect corner_of(const QRect& area, const std::string& position, QSize size) {
    const int inset = static_cast<int>(14 * SCALE);
    const int left = area.left() + inset;
    const int right = area.left() + area.width() - inset - size.width();
    const int top = area.top() + inset;
    const int bottom = area.top() + area.height() - inset - size.height();
    if (position == "top_left") return {QPoint(left, top), size};
    if (position == "top_right") return {QPoint(right, top), size};
    if (position == "bottom_left") return {QPoint(left, bottom), size};
    return {QPoint(right, bottom), size};
}

TEST(ScaledScreen, WidgetCornersMaximiseAndAMonitorThatGoesAway) {
    // Two monitors of 1920 x 1080; the toolkit sees two of 1280 x 720. The
    // panel takes the bottom of the first monitor, so its work area is
    // smaller; the second keeps all of its own.
    TestDesktop desktop({.monitors = 2, .size = "1920x1080", .tray = true});
    ScopedEnv scale("QT_SCALE_FACTOR", "1.5");
    TempDir appdata;
    write_file(appdata.path() / "Orbalune" / "settings.json", "{}");
    ScopedEnv appdata_env("APPDATA", appdata.path().string());
    int argc = 1;
    char name[] = "scaled_screen_test";
    char* argv[] = {name, nullptr};
    QApplication toolkit(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), SCALE);

    Server server;
    const QRect mon1 = server.monitor("MON1");
    const QRect mon2 = server.monitor("MON2");
    ASSERT_EQ(mon2, QRect(1920, 0, 1920, 1080));
    // The panel has to have made its work area for the check to mean much.
    ASSERT_TRUE(pump_until([&] { return server.work_area(mon1).height() < 1080; }, 10s));
    const QRect area1 = server.work_area(mon1);
    const QRect area2 = mon2;
    ASSERT_LT(server.work_area(mon2).height(), 1080);  // the desktop-wide work area would cut it

    SystemWidget widget;
    widget.start();
    ASSERT_TRUE(pump_until([&] { return widget.window()->isVisible(); }, 5s));
    // The widget grows a row once its first figures arrive: its size is
    // taken afresh at each look.
    const auto physical = [&] {
        return QSize(static_cast<int>(190 * SCALE), static_cast<int>(widget.window()->height() * SCALE));
    };
    for (const auto& [monitor, area] : {std::pair{0, area1}, std::pair{1, area2}}) {
        for (const char* position : {"top_left", "top_right", "bottom_left", "bottom_right"}) {
            SystemWidgetConfig config;
            config.position = position;
            config.monitor = monitor;
            widget.configure(config);
            QRect expected;
            EXPECT_TRUE(pump_until(
                [&] {
                    expected = corner_of(area, position, physical());
                    return near(server.window(widget.window()->winId()), expected, 2);
                },
                5s))
                << position << " on monitor " << monitor << ": at "
                << text(server.window(widget.window()->winId())) << ", expected " << text(expected);
        }
    }

    // The settings window maximised on the second monitor fills its work area.
    TestApp app;
    app.root = std::make_unique<QWidget>();
    app._create_settings_window();
    ASSERT_TRUE(pump_until([&] { return app.settings_window && app.settings_window->isVisible(); }, 10s));
    ui::SettingsWindow* window = app.settings_window.data();
    window->setGeometry(QRect(1920 + 100, 40, 1000, 620));  // logical: centre on the second
    pump_for(500ms);
    window->_toggle_maximize();
    EXPECT_TRUE(pump_until([&] { return near(server.window(window->winId()), area2, 1); }, 5s))
        << "maximised at " << text(server.window(window->winId())) << ", work area " << text(area2);
    // And back to where it was.
    window->_toggle_maximize();
    EXPECT_TRUE(pump_until([&] { return window->geometry() == QRect(1920 + 100, 40, 1000, 620); }, 5s));

    // The second monitor goes away while both are on it: both move to the
    // first (primary) monitor's work area, the window still maximised.
    SystemWidgetConfig config;
    config.position = "bottom_right";
    config.monitor = 1;
    widget.configure(config);
    window->_toggle_maximize();
    ASSERT_TRUE(pump_until([&] { return near(server.window(window->winId()), area2, 1); }, 5s));
    run("xrandr --delmonitor MON2");
    EXPECT_TRUE(pump_until([&] { return near(server.window(window->winId()), area1, 1); }, 5s))
        << "window at " << text(server.window(window->winId())) << ", primary work area " << text(area1);
    EXPECT_TRUE(window->is_maximized());
    const QRect widget_expected = corner_of(area1, "bottom_right", physical());
    EXPECT_TRUE(pump_until([&] { return near(server.window(widget.window()->winId()), widget_expected, 2); }, 5s))
        << "widget at " << text(server.window(widget.window()->winId())) << ", expected " << text(widget_expected);
    // Restoring puts it inside the primary monitor's work area too.
    window->_toggle_maximize();
    EXPECT_TRUE(pump_until([&] { return area1.contains(server.window(window->winId())); }, 5s))
        << "restored at " << text(server.window(window->winId()));

    widget.stop();
    delete app.settings_window.data();
}

// 1280 x 800 at 150 %: the toolkit sees 853 x 533 less the panel, smaller
// than the window's default and minimum size.
TEST(ScaledScreen, WindowOpensInsideTheWorkAreaOfASmallScreen) {
    TestDesktop desktop({.monitors = 1, .size = "1280x800", .tray = true});
    ScopedEnv scale("QT_SCALE_FACTOR", "1.5");
    TempDir appdata;
    write_file(appdata.path() / "Orbalune" / "settings.json", "{}");
    ScopedEnv appdata_env("APPDATA", appdata.path().string());
    int argc = 1;
    char name[] = "scaled_screen_test";
    char* argv[] = {name, nullptr};
    QApplication toolkit(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    Server server;
    const QRect mon1 = server.monitor("MON1");
    ASSERT_EQ(mon1, QRect(0, 0, 1280, 800));
    ASSERT_TRUE(pump_until([&] { return server.work_area(mon1).height() < 800; }, 10s));
    const QRect area = server.work_area(mon1);

    TestApp app;
    app.root = std::make_unique<QWidget>();
    app._create_settings_window();
    ASSERT_TRUE(pump_until([&] { return app.settings_window && app.settings_window->isVisible(); }, 10s));
    ui::SettingsWindow* window = app.settings_window.data();
    // Filling the work area (within a pixel of rounding), not 1350 x 900
    // hanging over its edges.
    EXPECT_TRUE(pump_until([&] { return near(server.window(window->winId()), area, 2); }, 5s))
        << "opened at " << text(server.window(window->winId())) << ", work area " << text(area);
    const QSize minimum = window->minimumSize();
    EXPECT_LE(minimum.width() * SCALE, area.width() + 2) << minimum.width();
    EXPECT_LE(minimum.height() * SCALE, area.height() + 2) << minimum.height();
    // The pages still lay out at that size: the sidebar and the title bar's
    // close button stay inside the window.
    const QRect close(window->title_bar()->close_button->mapTo(window, QPoint(0, 0)),
                      window->title_bar()->close_button->size());
    EXPECT_TRUE(window->rect().contains(close)) << text(close) << " in " << text(window->rect());
    delete app.settings_window.data();
}

}  // namespace
}  // namespace orbalune::testing
