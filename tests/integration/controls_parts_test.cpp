// The controls' parts inside one application object on a test desktop: the
// tray image, the tray menu and its rebuild, remapping a hotkey through the
// real key observer, resetting the hotkeys, and the rule check against the
// running processes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QMenu>

#include <filesystem>
#include <thread>

#include "app/orbalune_app.h"
#include "app/osd_window.h"
#include "ui/screens.h"
#include "app/tray_image.h"
#include "platform/paths.h"
#include "support/test_env.h"
#include "support/ui/app_test_access.h"
#include "support/ui/pump.h"
#include "support/x11/test_desktop.h"

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;

// One desktop and one toolkit instance for all tests here: the toolkit
// cannot outlive its display.
class ControlsParts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        desktop_ = new TestDesktop({.monitors = 2});
        static int argc = 1;
        static char name[] = "controls_parts_test";
        static char* argv[] = {name, nullptr};
        toolkit_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete toolkit_;
        delete desktop_;
    }

    // An application object over a settings file with `text`.
    std::unique_ptr<TestApp> make_app(const std::string& text = "{}") {
        write_file(appdata_.path() / "Orbalune" / "settings.json", text);
        ScopedEnv env("APPDATA", appdata_.path().string());
        return std::make_unique<TestApp>();
    }

    TempDir appdata_;
    static TestDesktop* desktop_;
    static QApplication* toolkit_;
};
TestDesktop* ControlsParts::desktop_ = nullptr;
QApplication* ControlsParts::toolkit_ = nullptr;

QRgb rgba(int r, int g, int b, int a) { return qRgba(r, g, b, a); }

TEST_F(ControlsParts, TrayImageHasTheRingAndDotOverTheLogoOrNothing) {
    const QImage idle = create_tray_icon_image(false, "/no/such/logo.png");
    ASSERT_EQ(idle.size(), QSize(64, 64));
    EXPECT_EQ(idle.pixel(5, 5), rgba(0, 0, 0, 0));      // transparent start
    EXPECT_EQ(idle.pixel(63, 63), rgba(0, 0, 0, 0));    // corner outside the ring
    EXPECT_EQ(idle.pixel(51, 51), rgba(110, 110, 130, 255));
    EXPECT_EQ(idle.pixel(51, 40), rgba(110, 110, 130, 255));  // top of the dot's box
    EXPECT_EQ(idle.pixel(51, 38), rgba(10, 10, 16, 230));     // ring above the dot
    EXPECT_EQ(idle.pixel(63, 51), rgba(10, 10, 16, 230));     // ring clipped at the edge
    EXPECT_EQ(idle.pixel(40, 51), rgba(110, 110, 130, 255));  // left end of the dot's box
    EXPECT_EQ(idle.pixel(39, 51), rgba(10, 10, 16, 230));
    EXPECT_EQ(idle.pixel(37, 51), rgba(10, 10, 16, 230));     // left end of the ring's box
    EXPECT_EQ(idle.pixel(36, 51), rgba(0, 0, 0, 0));

    // A plain red logo of another size: scaled, then the dot over it.
    TempDir dir;
    QImage logo(200, 200, QImage::Format_RGBA8888);
    logo.fill(QColor(255, 0, 0));
    const QString path = QString::fromStdString((dir.path() / "logo.png").string());
    ASSERT_TRUE(logo.save(path));
    const QImage active = create_tray_icon_image(true, path);
    EXPECT_EQ(active.pixel(10, 10), rgba(255, 0, 0, 255));
    EXPECT_EQ(active.pixel(63, 0), rgba(255, 0, 0, 255));
    EXPECT_EQ(active.pixel(51, 51), rgba(0, 230, 118, 255));
    EXPECT_EQ(active.pixel(38, 51), rgba(10, 10, 16, 230));
}

TEST_F(ControlsParts, IconFollowsTheWatchThreadsCallsFromAnotherThread) {
    auto app = make_app();
    app->_create_tray();
    const auto dot = [&] {
        return app->tray_icon->icon().pixmap(64, 64).toImage().pixel(51, 51);
    };
    EXPECT_EQ(dot(), rgba(110, 110, 130, 255));
    std::thread([&] { app->_update_icon(true); }).join();
    EXPECT_TRUE(pump_until([&] { return dot() == rgba(0, 230, 118, 255); }, 5s));
    std::thread([&] { app->_update_icon(false); }).join();
    EXPECT_TRUE(pump_until([&] { return dot() == rgba(110, 110, 130, 255); }, 5s));
    EXPECT_EQ(app->tray_icon->toolTip(), "Orbalune");
    app->_stop_tray();
    EXPECT_EQ(app->tray_icon, nullptr);
}

// An overlay's failure stays in the tooltip until an effect starts well;
// after that the same failure is told again.
TEST_F(ControlsParts, OverlayFailureLeavesTheTooltipAtTheNextGoodStart) {
    auto app = make_app();
    app->_create_tray();
    const std::string failure = "Effect \u201cBroken Shader\u201d could not start: line 5: syntax error";
    const QString tip = QString::fromStdString("Orbalune\n" + failure);
    std::thread([&] { app->_report_overlay_problem(failure); }).join();
    EXPECT_TRUE(pump_until([&] { return app->tray_icon->toolTip() == tip; }, 5s));
    std::thread([&] { app->_clear_overlay_problems(); }).join();
    EXPECT_TRUE(pump_until([&] { return app->tray_icon->toolTip() == "Orbalune"; }, 5s));
    std::thread([&] { app->_report_overlay_problem(failure); }).join();
    EXPECT_TRUE(pump_until([&] { return app->tray_icon->toolTip() == tip; }, 5s));
    app->_stop_tray();
}

std::vector<QString> entries(const QMenu* menu) {
    std::vector<QString> texts;
    for (const QAction* a : menu->actions()) texts.push_back(a->isSeparator() ? "-" : a->text());
    return texts;
}

const QAction* entry(const QMenu* menu, const QString& text) {
    for (const QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

TEST_F(ControlsParts, MenuWithoutProfiles) {
    auto app = make_app();
    std::unique_ptr<QMenu> menu(app->_create_menu());
    EXPECT_EQ(entries(menu.get()),
              (std::vector<QString>{"Open Settings", "-", "Enabled", "Profiles (none)", "-", "Exit"}));
    EXPECT_EQ(menu->defaultAction(), entry(menu.get(), "Open Settings"));
    EXPECT_FALSE(entry(menu.get(), "Profiles (none)")->isEnabled());

    // The check mark is looked up when the menu opens.
    const QAction* enabled = entry(menu.get(), "Enabled");
    emit menu->aboutToShow();
    EXPECT_FALSE(enabled->isChecked());
    app->_toggle_menu();  // touches no window: none was ever opened
    EXPECT_TRUE(app->settings.enabled());
    emit menu->aboutToShow();
    EXPECT_TRUE(enabled->isChecked());
}

TEST_F(ControlsParts, ProfileFromTheMenuMovesTheCheckAndRebuildsTheMenu) {
    auto app = make_app(R"({"profiles": {"calm": {"opacity": 0.5}, "dark": {"opacity": 0.7}},
                            "active_profile": "calm"})");
    app->_tray_menu = app->_create_menu();
    QMenu* first = app->_tray_menu;
    const QAction* profiles = entry(first, "Profiles");
    ASSERT_NE(profiles, nullptr);
    ASSERT_NE(profiles->menu(), nullptr);
    const QMenu* submenu = profiles->menu();
    EXPECT_EQ(entries(submenu), (std::vector<QString>{"calm", "dark"}));
    emit first->aboutToShow();
    EXPECT_TRUE(entry(submenu, "calm")->isChecked());
    EXPECT_FALSE(entry(submenu, "dark")->isChecked());

    // A profile saved meanwhile shows up with the rebuild.
    app->settings.save_profile("bright");
    const_cast<QAction*>(entry(submenu, "dark"))->trigger();
    EXPECT_EQ(app->settings.active_profile(), "dark");
    EXPECT_EQ(app->settings.opacity(), 0.7);
    QMenu* second = app->_tray_menu;
    ASSERT_NE(second, first);
    const QMenu* rebuilt = entry(second, "Profiles")->menu();
    EXPECT_EQ(entries(rebuilt), (std::vector<QString>{"calm", "dark", "bright"}));
    emit second->aboutToShow();
    EXPECT_FALSE(entry(rebuilt, "calm")->isChecked());
    EXPECT_TRUE(entry(rebuilt, "dark")->isChecked());
    delete second;
}

TEST_F(ControlsParts, RemapCapturesATypedCombinationThatThenWorks) {
    auto app = make_app();
    std::vector<std::string> labels;
    app->hotkey_label_setter = [&](const std::string& action, const std::string& text,
                                   ui::Role role) {
        labels.push_back(action + "|" + text + "|" + std::string(ui::role_name(role)));
    };
    app->_start_remap("toggle");
    EXPECT_EQ(labels, std::vector<std::string>{"toggle|Press keys...|warning"});
    // The observer may need a moment to start: type until it is captured.
    EXPECT_TRUE(pump_until(
        [&] {
            if (app->settings.hotkeys().value("toggle", "") == "ctrl+shift+k") return true;
            run("xdotool key ctrl+shift+k");
            return false;
        },
        20s));
    pump_until([&] { return labels.size() == 2; }, 5s);
    EXPECT_EQ(labels.back(), "toggle|ctrl+shift+k|accent");
    // Registered again with the new combination; the old one is gone: the
    // old and then the new combination switch the overlays on once (the
    // old one still working would switch them on and off again).
    EXPECT_FALSE(app->settings.enabled());
    run("xdotool key ctrl+alt+d ctrl+shift+k");
    EXPECT_TRUE(pump_until([&] { return app->settings.enabled(); }, 10s));
    pump_for(1s);
    EXPECT_TRUE(app->settings.enabled());

    app->_finish_remap("toggle", "");
    EXPECT_EQ(app->settings.hotkeys().value("toggle", "?"), "");
    EXPECT_EQ(labels.back(), "toggle|Not set|text3");

    // Reset: the defaults again, every label, and the notice.
    app->root = std::make_unique<QWidget>();
    app->_reset_hotkeys();
    EXPECT_EQ(app->settings.hotkeys(), (Json{{"toggle", "ctrl+alt+d"},
                                             {"opacity_up", "ctrl+alt+up"},
                                             {"opacity_down", "ctrl+alt+down"},
                                             {"next_profile", "ctrl+alt+right"},
                                             {"prev_profile", "ctrl+alt+left"}}));
    EXPECT_EQ(labels.back(), "prev_profile|ctrl+alt+left|accent");
    // After the notice that openbox holds the arrow combinations has had its time.
    EXPECT_TRUE(pump_until(
        [&] { return !app->_osd_window.isNull() && app->_osd_window->windowTitle() == "Hotkeys reset"; },
        8s));
    run("xdotool key ctrl+alt+d");
    EXPECT_TRUE(pump_until([&] { return !app->settings.enabled(); }, 10s));
    app->_stop_hotkey_facility();
}

// A combination another program holds (openbox owns Ctrl+Alt+arrows) is
// told at registration; remapping one hotkey tells only about that one.
TEST_F(ControlsParts, TakenHotkeyNoticeNamesOnlyTheCombinationThatChanged) {
    auto app = make_app();
    app->root = std::make_unique<QWidget>();
    const auto osd_says = [&](const QString& text) {
        return pump_until([&] { return !app->_osd_window.isNull() && app->_osd_window->windowTitle() == text; },
                          8s);
    };
    app->_reset_hotkeys();
    // The failure is not cut short by the confirmation that follows it.
    ASSERT_TRUE(pump_until(
        [&] {
            return !app->_osd_window.isNull() &&
                   app->_osd_window->windowTitle().startsWith("Hotkeys \u201cctrl+alt+") &&
                   app->_osd_window->windowTitle().endsWith(" are also used by another program");
        },
        5s))
        << (app->_osd_window.isNull() ? std::string("no message")
                                      : app->_osd_window->windowTitle().toStdString());
    std::this_thread::sleep_for(2s);
    pump_until([] { return false; }, 200ms);
    EXPECT_NE(app->_osd_window->windowTitle(), "Hotkeys reset");
    ASSERT_TRUE(osd_says("Hotkeys reset"));
    app->_finish_remap("opacity_up", "ctrl+alt+f9");
    app->_finish_remap("opacity_up", "ctrl+alt+up");
    EXPECT_TRUE(osd_says("Hotkey \u201cctrl+alt+up\u201d is also used by another program"))
        << (app->_osd_window.isNull() ? std::string("no message")
                                      : app->_osd_window->windowTitle().toStdString());
    app->_stop_hotkey_facility();
}

// The on-screen message stays inside the primary monitor's work area: a
// short text on one line, a long one wrapped, never onto the next monitor.
TEST_F(ControlsParts, OnScreenMessageWrapsInsideThePrimaryWorkArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QString long_text = "Effect \u201cmy_long_named_effect\u201d could not start:";
    while (long_text.size() < 180) long_text += " the shader file was not found in the user shader folder";
    int short_height = 0;
    for (const QString& text : {QString("Hotkeys reset"), long_text}) {
        SCOPED_TRACE(text.left(20).toStdString());
        OsdWindow window(text);
        window.place(ui::primary_work_area());
        window.show();
        pump_until([&] { return window.isVisible(); }, 2s);
        EXPECT_TRUE(area.contains(window.geometry()))
            << window.geometry().x() << "," << window.geometry().y() << " " << window.width() << "x"
            << window.height() << " in " << area.width() << "x" << area.height();
        if (short_height == 0)
            short_height = window.height();
        else
            EXPECT_GT(window.height(), short_height * 2);  // wrapped onto several lines
    }
}

TEST_F(ControlsParts, RuleCheckLoadsTheProfileOfARunningProgram) {
    std::string self = platform::executable_path().filename().string();
    for (char& c : self) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Json settings = {
        {"profiles", {{"calm", {{"opacity", 0.5}}}, {"dark", {{"opacity", 0.7}}}}},
        {"active_profile", ""},
        {"schedules",
         {
             // A one-letter name: found in no process list, whatever else runs.
             {{"type", "app"}, {"exe_name", "a"}, {"profile", "dark"}},
             {{"type", "app"}, {"exe_name", self}, {"profile", "calm"}},
         }},
    };
    auto app = make_app(settings.dump());
    app->_check_schedules();
    EXPECT_EQ(app->settings.active_profile(), "calm");
    EXPECT_EQ(app->settings.opacity(), 0.5);
    // The matching rule's profile is active now: nothing else loads.
    app->_check_schedules();
    EXPECT_EQ(app->settings.active_profile(), "calm");
}

}  // namespace
}  // namespace orbalune::testing
