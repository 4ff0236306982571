// The settings window on the Windows platform plugin with the system's frame:
// maximised, the toolkit's idea of the window is exactly the client area the
// system gives it (nothing laid out off the monitor, pop-ups opened at their
// anchors), and its minimum size holds however it is sized.
#include <windows.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

#include "support/ui/window_fixture.h"
#include "ui/kit/flat_button.h"
#include "ui/settings_window.h"
#include "ui/title_bar.h"

namespace orbalune::testing {
namespace {

using ui::SettingsWindow;

bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (condition()) return true;
    }
    return condition();
}

QString text(const RECT& r) {
    return QString("(%1,%2 %3x%4)").arg(r.left).arg(r.top).arg(r.right - r.left).arg(r.bottom - r.top);
}

// A rectangle of the toolkit's logical pixels in physical ones.
RECT physical(const QRect& r, qreal ratio) {
    const auto p = [ratio](int v) { return static_cast<LONG>(std::lround(v * ratio)); };
    return {p(r.left()), p(r.top()), p(r.left() + r.width()), p(r.top() + r.height())};
}

RECT client_on_screen(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    MapWindowPoints(hwnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

struct Shown {
    SettingsFixture fixture;
    std::unique_ptr<SettingsWindow> window;
    HWND hwnd = nullptr;

    Shown() {
        window = std::make_unique<SettingsWindow>(fixture.bridge(), fixture.dialogs, fixture.actions, 1,
                                                  [] { return 1; });
        window->show();
        hwnd = reinterpret_cast<HWND>(window->winId());
        pump_until([&] { return IsWindowVisible(hwnd) && window->isVisible(); }, std::chrono::seconds(10));
    }
    RECT qt_geometry() const { return physical(window->geometry(), window->devicePixelRatioF()); }
};

struct MaximiseWay {
    const char* name;
    std::function<void(Shown&)> maximise;
};

TEST(SettingsWindowFrame, MaximisedTheToolkitGeometryIsTheClientAreaOnTheWorkArea) {
    const MaximiseWay ways[] = {
        {"the window's maximise button", [](Shown& s) { s.window->_toggle_maximize(); }},
        {"the system menu (Win+Up, caption double click)",
         [](Shown& s) { SendMessageW(s.hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Shown s;
        ASSERT_TRUE(s.window->has_native_frame());
        way.maximise(s);
        const bool fits = pump_until(
            [&] {
                const RECT client = client_on_screen(s.hwnd), qt = s.qt_geometry();
                return IsZoomed(s.hwnd) && s.window->is_maximized() && EqualRect(&client, &qt);
            },
            std::chrono::seconds(10));
        const RECT client = client_on_screen(s.hwnd), qt = s.qt_geometry();
        EXPECT_TRUE(fits) << "toolkit " << text(qt).toStdString() << " client "
                          << text(client).toStdString();

        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(s.hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
        RECT window{}, inside{};
        GetWindowRect(s.hwnd, &window);
        IntersectRect(&inside, &window, &monitor.rcWork);
        EXPECT_TRUE(EqualRect(&inside, &window))
            << "window " << text(window).toStdString() << " work area " << text(monitor.rcWork).toStdString();

        // ✕ lies wholly inside what the system shows, and a point of the
        // toolkit maps to the screen where the system puts it.
        const ui::FlatButton* close = s.window->title_bar()->close_button;
        const RECT cross = physical(QRect(close->mapToGlobal(QPoint(0, 0)), close->size()),
                                    s.window->devicePixelRatioF());
        RECT cross_inside{};
        IntersectRect(&cross_inside, &cross, &client);
        EXPECT_TRUE(EqualRect(&cross_inside, &cross))
            << "close button " << text(cross).toStdString() << " client " << text(client).toStdString();
        POINT origin{0, 0};
        ClientToScreen(s.hwnd, &origin);
        const QPoint mapped = s.window->mapToGlobal(QPoint(0, 0)) * s.window->devicePixelRatioF();
        EXPECT_EQ(mapped, QPoint(origin.x, origin.y));
    }
}

TEST(SettingsWindowFrame, TheMinimumSizeHoldsWhicheverEdgeIsPulled) {
    struct Pull {
        const char* name;
        bool keep_right;  // the left edge is pulled in
    };
    for (const Pull pull : {Pull{"right edge", false}, Pull{"left edge", true}}) {
        SCOPED_TRACE(pull.name);
        Shown s;
        RECT before{};
        GetWindowRect(s.hwnd, &before);
        const int narrow = 500, low = 400;
        const int x = pull.keep_right ? before.right - narrow : before.left;
        SetWindowPos(s.hwnd, nullptr, x, before.top, narrow, low, SWP_NOZORDER | SWP_NOACTIVATE);
        QApplication::processEvents();
        RECT after{};
        GetWindowRect(s.hwnd, &after);
        const qreal ratio = s.window->devicePixelRatioF();
        EXPECT_GE(after.right - after.left, std::lround(SettingsWindow::MIN_W * ratio)) << text(after).toStdString();
        EXPECT_GE(after.bottom - after.top, std::lround(SettingsWindow::MIN_H * ratio)) << text(after).toStdString();
        if (pull.keep_right)
            EXPECT_EQ(after.right, before.right);
        else
            EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
    }
}

}  // namespace
}  // namespace orbalune::testing

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
