// The settings window of a real application object on a test desktop, driven
// with real pointer events: moving and edge resizing through the window
// manager, maximising onto a monitor's work area, hiding and showing again,
// and the light/dark rebuild.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScrollBar>

#include <cstdio>
#include <thread>

#include "app/orbalune_app.h"
#include "support/test_env.h"
#include "support/ui/app_test_access.h"
#include "support/ui/pump.h"
#include "support/x11/test_desktop.h"
#include "ui/kit/flat_button.h"
#include "ui/settings_window.h"
#include "ui/sidebar.h"
#include "ui/title_bar.h"

// Xlib last: its macros clash with the toolkit's names.
#include <X11/Xlib.h>

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;

// Watches the _NET_WM_MOVERESIZE requests clients send through the root.
class MoveResizeRequests {
public:
    MoveResizeRequests() : display_(XOpenDisplay(nullptr)) {
        atom_ = XInternAtom(display_, "_NET_WM_MOVERESIZE", False);
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~MoveResizeRequests() { XCloseDisplay(display_); }
    // The directions asked for a window, in order.
    std::vector<long> directions(WId id) {
        while (XPending(display_) > 0) {
            XEvent e;
            XNextEvent(display_, &e);
            // 11 cancels: the toolkit sends it at the release.
            if (e.type == ClientMessage && e.xclient.message_type == atom_ &&
                e.xclient.window == static_cast<Window>(id) && e.xclient.data.l[2] != 11)
                seen_.push_back(e.xclient.data.l[2]);
        }
        return seen_;
    }

private:
    Display* display_;
    Atom atom_ = 0;
    std::vector<long> seen_;
};

class SettingsWindowDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        desktop_ = new TestDesktop({.monitors = 3, .size = "1280x800", .tray = true});
        static int argc = 1;
        static char name[] = "settings_window_test";
        static char* argv[] = {name, nullptr};
        toolkit_ = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    static void TearDownTestSuite() {
        delete toolkit_;
        delete desktop_;
    }

    void SetUp() override {
        write_file(appdata_.path() / "Orbalune" / "settings.json", "{}");
        env_ = std::make_unique<ScopedEnv>("APPDATA", appdata_.path().string());
        app_ = std::make_unique<TestApp>();
        app_->root = std::make_unique<QWidget>();
        app_->_create_tray();
        app_->_create_settings_window();
        ASSERT_TRUE(pump_until([&] { return window() != nullptr && window()->isVisible(); }, 10s));
        place(QRect(100, 20, 1180, 760));
    }
    void TearDown() override {
        app_->_stop_tray();
        if (!app_->settings_window.isNull()) delete app_->settings_window.data();
        app_.reset();
    }

    ui::SettingsWindow* window() { return app_->settings_window.data(); }

    static void pump(std::chrono::milliseconds time) { pump_for(time); }

    // Moves the window and waits until the server has it there.
    void place(const QRect& rect) {
        window()->setGeometry(rect);
        ASSERT_TRUE(pump_until([&] { return window()->geometry() == rect; }, 5s))
            << "window at " << window()->geometry().x() << "," << window()->geometry().y();
        pump(300ms);
    }

    // A real press, move and release with the pointer, the toolkit running
    // in between so that every event arrives in order.
    void drag(QPoint from, QPoint to) {
        run("xdotool mousemove " + xy(from));
        pump(200ms);
        run("xdotool mousedown 1");
        pump(200ms);
        const QPoint middle = (from + to) / 2;
        run("xdotool mousemove " + xy(middle));
        pump(150ms);
        run("xdotool mousemove " + xy(to));
        pump(300ms);
        run("xdotool mouseup 1");
        pump(300ms);
    }
    void click(QPoint at) {
        run("xdotool mousemove " + xy(at));
        pump(200ms);
        run("xdotool click 1");
        pump(300ms);
    }
    static QPoint centre_of(QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }
    // The window manager's one work area for the whole desktop
    // (_NET_WORKAREA: the desktop less the panel) on a monitor.
    static QRect work_area(const QRect& monitor) {
        const std::string text = run("xprop -root -notype _NET_WORKAREA");
        int x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(text.c_str(), "_NET_WORKAREA = %d, %d, %d, %d", &x, &y, &w, &h) != 4) return {};
        return monitor & QRect(x, y, w, h);
    }
    static std::string xy(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

    TempDir appdata_;
    std::unique_ptr<ScopedEnv> env_;
    std::unique_ptr<TestApp> app_;
    static TestDesktop* desktop_;
    static QApplication* toolkit_;
};
TestDesktop* SettingsWindowDesktop::desktop_ = nullptr;
QApplication* SettingsWindowDesktop::toolkit_ = nullptr;

TEST_F(SettingsWindowDesktop, LeftEdgeDragStopsAtTheMinimumWithTheRightEdgeFixed) {
    const QRect start = window()->geometry();
    // 20 pixels inside the left edge is the sidebar, not a resize zone.
    drag(QPoint(start.x() + 20, 400), QPoint(start.x() + 220, 400));
    EXPECT_EQ(window()->geometry(), start);
    // 5 pixels inside resizes; dragged far to the right it stops at 900.
    drag(QPoint(start.x() + 5, 400), QPoint(start.x() + 605, 400));
    EXPECT_EQ(window()->width(), 900);
    EXPECT_EQ(window()->geometry().right(), start.right());
    EXPECT_EQ(window()->y(), start.y());
    // And back out to the left: the right edge still stays.
    drag(QPoint(window()->x() + 3, 300), QPoint(window()->x() - 97, 300));
    EXPECT_EQ(window()->width(), 1000);
    EXPECT_EQ(window()->geometry().right(), start.right());
}

TEST_F(SettingsWindowDesktop, TitleBarMovesTheWindowUnlessMaximised) {
    const QRect start = window()->geometry();
    auto* title = window()->title_bar();
    const QPoint grip = title->mapToGlobal(QPoint(400, 25));
    drag(grip, grip + QPoint(60, 30));
    EXPECT_EQ(window()->pos(), start.topLeft() + QPoint(60, 30));
    EXPECT_EQ(window()->size(), start.size());
}

TEST_F(SettingsWindowDesktop, MovesAndResizesAskTheWindowManager) {
    // The requests a client sends the window manager pass the root window,
    // where anyone may watch them.
    MoveResizeRequests requests;
    const WId id = window()->winId();
    const QRect start = window()->geometry();
    const QPoint grip = window()->title_bar()->mapToGlobal(QPoint(400, 25));
    drag(grip, grip + QPoint(40, 20));
    drag(QPoint(start.x() + 40 + 4, 300), QPoint(start.x() + 40 - 16, 300));
    const QRect now = window()->geometry();
    drag(now.topRight() + QPoint(-3, 3), now.topRight() + QPoint(7, -7));
    // _NET_WM_MOVERESIZE directions: 8 move, 7 left edge, 2 top right.
    EXPECT_EQ(requests.directions(id), (std::vector<long>{8, 7, 2}));
    // Where the manager does not take over (this one ignores requests made
    // with synthetic pointer events), the window follows the drags itself.
    EXPECT_EQ(now, QRect(start.x() + 40 - 20, start.y() + 20, start.width() + 20, start.height()));
}

TEST_F(SettingsWindowDesktop, MaximiseFillsTheMonitorHoldingTheCentreUpToItsOwnPanel) {
    // The panel takes the bottom 30 pixels of the first monitor only; the
    // window manager's one work area for the whole desktop says 30 pixels
    // of every monitor.
    const QRect first(0, 0, 1280, 770), second(1280, 0, 1280, 800);
    ASSERT_EQ(work_area(second), QRect(1280, 0, 1280, 770));
    // Centre on the second monitor (1280..2559): all of it.
    place(QRect(1400, 30, 1000, 700));
    click(centre_of(window()->title_bar()->maximize_button));
    EXPECT_TRUE(pump_until([&] { return window()->geometry() == second; }, 5s))
        << window()->geometry().x() << "," << window()->geometry().y() << " "
        << window()->width() << "x" << window()->height();
    EXPECT_EQ(window()->title_bar()->maximize_button->text(), "\u25a3");
    // Maximised: the title bar does not move it and the edges do not resize it.
    const QPoint grip = window()->title_bar()->mapToGlobal(QPoint(400, 25));
    drag(grip, grip + QPoint(80, 40));
    drag(QPoint(1283, 400), QPoint(1483, 400));
    EXPECT_EQ(window()->geometry(), second);
    click(centre_of(window()->title_bar()->maximize_button));
    EXPECT_TRUE(pump_until([&] { return window()->geometry() == QRect(1400, 30, 1000, 700); }, 5s));
    EXPECT_EQ(window()->title_bar()->maximize_button->text(), "\u25a1");
    // On the first monitor, by a double click on the title bar: down to the panel.
    place(QRect(100, 30, 1000, 700));
    run("xdotool mousemove " + xy(window()->title_bar()->mapToGlobal(QPoint(400, 25))) + " click --repeat 2 --delay 80 1");
    EXPECT_TRUE(pump_until([&] { return window()->is_maximized() && window()->geometry() == first; }, 5s))
        << window()->geometry().x() << "," << window()->geometry().y() << " "
        << window()->width() << "x" << window()->height();
}

TEST_F(SettingsWindowDesktop, FollowsAMaximiseByTheWindowManagerAndRestoresFromIt) {
    // As mutter does at the first show of a window large for its monitor.
    const QRect start = window()->geometry();
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(window()->winId()));
    run(std::string("wmctrl -i -r ") + id + " -b add,maximized_vert,maximized_horz");
    EXPECT_TRUE(pump_until([&] { return window()->is_maximized(); }, 5s));
    EXPECT_EQ(window()->title_bar()->maximize_button->text(), "\u25a3");
    EXPECT_TRUE(pump_until([&] { return window()->geometry() == QRect(0, 0, 1280, 770); }, 5s));
    // The button restores: the window manager gives back the size it kept.
    click(centre_of(window()->title_bar()->maximize_button));
    EXPECT_TRUE(pump_until([&] { return !window()->is_maximized() && window()->geometry() == start; }, 5s))
        << window()->geometry().x() << "," << window()->geometry().y() << " "
        << window()->width() << "x" << window()->height();
    EXPECT_EQ(window()->title_bar()->maximize_button->text(), "\u25a1");
    EXPECT_EQ(run(std::string("xprop -id ") + id + " _NET_WM_STATE").find("MAXIMIZED"), std::string::npos);
}

TEST_F(SettingsWindowDesktop, MaximiseWithTheCentreOffEveryMonitorFillsTheFirstWorkArea) {
    // The desktop is 800 high: a window reaching far below has its centre
    // under every monitor.
    place(QRect(300, 500, 1000, 700));
    const QPoint centre = window()->frameGeometry().center();
    ASSERT_GE(centre.y(), 800) << "the window manager moved the window back on screen";
    window()->_toggle_maximize();
    EXPECT_TRUE(pump_until([&] { return window()->geometry() == work_area(QRect(0, 0, 1280, 800)); }, 5s));
}

TEST_F(SettingsWindowDesktop, CloseHidesAndTheTrayShowsTheSameWindowAsItWas) {
    QPointer<ui::SettingsWindow> first = window();
    first->_switch_page("about");
    auto* about = first->page("about");
    ASSERT_TRUE(pump_until([&] { return about->isVisible() && about->verticalScrollBar()->maximum() >= 600; }, 5s));
    about->verticalScrollBar()->setValue(600);
    // Balloons the tray shows, as the toolkit draws them on X11.
    const auto balloons = [] {
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QBalloonTip") && w->isVisible()) ++shown;
        return shown;
    };
    click(centre_of(first->title_bar()->close_button));
    EXPECT_TRUE(pump_until([&] { return !first->isVisible(); }, 5s));
    // The application and its tray icon go on, and the first hide says so.
    EXPECT_TRUE(app_->tray_icon && app_->tray_icon->isVisible());
    EXPECT_TRUE(pump_until([&] { return balloons() == 1; }, 5s));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QBalloonTip")) w->close();
    // A click on the tray icon: the same window, same page, same scroll.
    emit app_->tray_icon->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(pump_until([&] { return !first.isNull() && first->isVisible(); }, 5s));
    EXPECT_EQ(window(), first.data());
    EXPECT_EQ(first->current_page(), "about");
    EXPECT_EQ(about->verticalScrollBar()->value(), 600);
    // "Minimize to Tray" hides it as well, without telling it again.
    click(centre_of(first->sidebar()->minimize_button));
    EXPECT_TRUE(pump_until([&] { return !first->isVisible(); }, 5s));
    // A balloon is up as soon as the hide that shows it returns.
    EXPECT_EQ(balloons(), 0);
}

TEST_F(SettingsWindowDesktop, LightDarkSwitchRebuildsOnTheSamePageWithOnePulse) {
    window()->_switch_page("performance");
    QPointer<ui::SettingsWindow> old_window = window();
    const int old_generation = old_window->generation();
    click(centre_of(old_window->title_bar()->mode_button));
    ASSERT_TRUE(pump_until([&] { return old_window.isNull() && window() != nullptr; }, 5s));
    EXPECT_EQ(app_->settings.ui_mode(), "light");
    EXPECT_FALSE(window()->look().palette.is_dark());
    EXPECT_EQ(window()->current_page(), "performance");
    EXPECT_EQ(window()->generation(), old_generation + 1);
    EXPECT_TRUE(pump_until([&] { return window()->isVisible() && !window()->isMinimized(); }, 2s));
    // Once at the build, then once per 1200 ms.
    pump(3000ms);
    EXPECT_GE(window()->pulse_ticks(), 2);
    EXPECT_LE(window()->pulse_ticks(), 4);
    // And back.
    click(centre_of(window()->title_bar()->mode_button));
    EXPECT_TRUE(pump_until([&] { return app_->settings.ui_mode() == "dark"; }, 5s));
}

TEST_F(SettingsWindowDesktop, FirstClickAfterARebuildAndAnEdgeResizeReachesTheControl) {
    // The window manager takes the edge drag (it holds the pointer until the
    // release); the first click after it must still reach the close button.
    QPointer<ui::SettingsWindow> old_window = window();
    click(centre_of(old_window->title_bar()->mode_button));
    ASSERT_TRUE(pump_until([&] { return old_window.isNull() && window() != nullptr && window()->isVisible(); }, 5s));
    const QRect start = window()->geometry();
    drag(QPoint(start.right() - 2, start.y() + 400), QPoint(start.right() - 62, start.y() + 400));
    ASSERT_TRUE(pump_until([&] { return window()->width() < start.width(); }, 5s));
    click(centre_of(window()->title_bar()->close_button));
    EXPECT_TRUE(pump_until([&] { return !window()->isVisible(); }, 5s));
}

TEST_F(SettingsWindowDesktop, TrayMenuFollowsProfilesSavedOutsideTheMenu) {
    auto entries = [&] {
        QStringList names;
        for (QAction* action : app_->_tray_menu->actions()) {
            if (action->menu() != nullptr)
                for (QAction* inner : action->menu()->actions()) names << inner->text();
            else
                names << action->text();
        }
        return names;
    };
    EXPECT_TRUE(entries().contains("Profiles (none)"));
    // A profile saved by a hotkey thread or a hand edit reaches the record;
    // the next refresh brings the menu in line.
    app_->settings.save_profile("calm");
    app_->settings.save_profile("dark");
    app_->post_to_ui([this] { app_->_refresh_ui_state(); });
    EXPECT_TRUE(pump_until([&] { return entries().contains("calm") && entries().contains("dark"); }, 5s));
    EXPECT_FALSE(entries().contains("Profiles (none)"));
}

}  // namespace
}  // namespace orbalune::testing
