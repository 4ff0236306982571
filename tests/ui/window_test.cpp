// The settings window under the offscreen platform: its pages, navigation,
// title-bar buttons, resize arithmetic, maximise, and the accessible names of
// every control.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include "shader_graph/compiler.h"
#include "support/ui/window_fixture.h"
#include "ui/kit/flat_button.h"
#include "ui/graph_editor/composer_session.h"
#include "ui/kit/glossy_button.h"
#include "ui/kit/glossy_slider.h"
#include "ui/pages/create_shader/create_shader_page.h"
#include "ui/pages/effects/effects_page.h"
#include "ui/pages/about_page.h"
#include "ui/pages/page.h"
#include "ui/screens.h"
#include "ui/settings_window.h"
#include "ui/sidebar.h"
#include "ui/splash.h"
#include "ui/title_bar.h"

namespace orbalune::testing {
namespace {

using ui::SettingsWindow;

std::unique_ptr<SettingsWindow> make_window(SettingsFixture& f, int generation = 1,
                                            const int* newest = nullptr) {
    return std::make_unique<SettingsWindow>(
        f.bridge(), f.dialogs, f.actions, generation,
        [generation, newest] { return newest != nullptr ? *newest : generation; });
}

// Handles the toolkit's events until the condition holds or time runs out.
bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (condition()) return true;
    }
    return condition();
}

QAbstractButton* button_named(const QWidget* under, const QString& name) {
    for (auto* b : under->findChildren<QAbstractButton*>())
        if (b->accessibleName() == name) return b;
    return nullptr;
}

}  // namespace

TEST(SettingsWindow, BuildsEveryPageAndSwitchesWithTheSidebar) {
    SettingsFixture f;
    auto window = make_window(f);
    window->show();
    std::vector<std::string> keys;
    for (const auto& [key, page] : window->pages()) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"about", "create_shader", "dashboard", "effects",
                                        "performance", "schedule", "settings", "system_widget"}));
    EXPECT_EQ(window->current_page(), "dashboard");
    EXPECT_EQ(window->size(), QSize(1180, 760));
    EXPECT_EQ(window->minimumSize(), QSize(900, 600));
    auto& items = window->sidebar()->nav_items;
    EXPECT_EQ(items.size(), 7u);  // no sidebar entry for the composer page
    EXPECT_TRUE(items.at("dashboard")->is_current());
    QTest::mousePress(items.at("performance"), Qt::LeftButton);
    EXPECT_EQ(window->current_page(), "performance");
    EXPECT_TRUE(items.at("performance")->is_current());
    EXPECT_FALSE(items.at("dashboard")->is_current());
    EXPECT_TRUE(window->page("performance")->isVisible());
    EXPECT_FALSE(window->page("dashboard")->isVisible());
    // Keyboard: Space on a focused item switches too.
    items.at("about")->setFocus();
    QTest::keyClick(items.at("about"), Qt::Key_Space);
    EXPECT_EQ(window->current_page(), "about");
    // The composer page has no sidebar entry; it is switched to by key.
    window->_switch_page("create_shader");
    EXPECT_EQ(window->current_page(), "create_shader");
    window->_switch_page("no_such_page");
    EXPECT_EQ(window->current_page(), "create_shader");
}

TEST(SettingsWindow, EffectsButtonOpensTheComposerAndItsSavedEffectIsUsableAtOnce) {
    using namespace std::chrono_literals;
    SettingsFixture f;
    auto window = make_window(f);
    window->show();
    auto* effects = dynamic_cast<ui::EffectsPage*>(window->page("effects"));
    auto* composer = dynamic_cast<ui::CreateShaderPage*>(window->page("create_shader"));
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(composer, nullptr);

    // The composer has no sidebar entry: the Effects page's button leads there,
    // and the page-switch hooks start its preview after a short delay.
    window->_switch_page("effects");
    QTest::mouseClick(effects->create_shader_button, Qt::LeftButton);
    EXPECT_EQ(window->current_page(), "create_shader");
    EXPECT_TRUE(composer->isVisible());
    EXPECT_FALSE(effects->isVisible());
    EXPECT_EQ(composer->preview(), nullptr);
    ASSERT_TRUE(pump_until([&] { return composer->preview() != nullptr; }, 2s));

    // Saved through the composer's own button, under a name from the dialog.
    f.dialogs.texts.push_back("Night Drift");
    QTest::mouseClick(composer->save_button, Qt::LeftButton);
    EXPECT_EQ(f.actions.messages.back(), "Saved: Night Drift");

    // Back on the Effects page the row is there without a rebuild, and its
    // "Use" makes it the mode.
    QTest::mousePress(window->sidebar()->nav_items.at("effects"), Qt::LeftButton);
    EXPECT_EQ(window->current_page(), "effects");
    EXPECT_EQ(composer->preview(), nullptr);  // leaving stopped it
    QAbstractButton* use = button_named(effects->custom_list, "Use Night Drift");
    ASSERT_NE(use, nullptr);
    EXPECT_TRUE(use->isVisible());
    QTest::mousePress(use, Qt::LeftButton);
    EXPECT_EQ(f.settings().mode(), "night_drift");
    EXPECT_TRUE(std::filesystem::exists(f.settings().custom_shader_dir() / "night_drift.glsl"));
}

TEST(SettingsWindow, ComposerKeepsItsGraphViewAndHistoryAcrossARebuild) {
    SettingsFixture f;
    ui::graph_editor::ComposerSession session;
    f.actions.composer = &session;
    auto window = make_window(f);
    window->show();
    window->_switch_page("create_shader");
    auto* page = dynamic_cast<ui::CreateShaderPage*>(window->page("create_shader"));
    ASSERT_NE(page, nullptr);
    // Edits: a node added, a parameter changed, one edit undone; the view panned.
    page->document().add_node("kaleido");
    page->document().set_param("smoke1", "scale", 2.5);
    page->document().undo_stack().undo();
    page->document().select("warp1");
    page->canvas_scroller()->horizontalScrollBar()->setValue(140);
    page->canvas_scroller()->verticalScrollBar()->setValue(90);
    const auto state = page->document().state();
    const int count = page->document().undo_stack().count();
    const int index = page->document().undo_stack().index();

    // The light/dark switch destroys the window and builds a new one.
    window.reset();
    f.bridge().set("ui_mode", "light");
    window = make_window(f, 2);
    window->show();
    window->_switch_page("create_shader");
    page = dynamic_cast<ui::CreateShaderPage*>(window->page("create_shader"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->document().state(), state);
    EXPECT_EQ(page->document().undo_stack().count(), count);
    EXPECT_EQ(page->document().undo_stack().index(), index);
    EXPECT_EQ(page->canvas_scroller()->horizontalScrollBar()->value(), 140);
    EXPECT_EQ(page->canvas_scroller()->verticalScrollBar()->value(), 90);
    // The new canvas and panel show the kept graph, and its history goes on.
    EXPECT_NE(page->canvas()->geometry_of("n101"), nullptr);
    auto* title = page->parameter_panel()->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Warp / Deform");
    ASSERT_TRUE(page->redo_button->isEnabled());
    QTest::mouseClick(page->redo_button, Qt::LeftButton);
    EXPECT_EQ(*page->document().find("smoke1")->params.number("scale"), 2.5);
    while (page->document().undo_stack().canUndo()) QTest::mouseClick(page->undo_button, Qt::LeftButton);
    EXPECT_EQ(page->document().graph(), shader_graph::default_graph());
    EXPECT_FALSE(page->undo_button->isEnabled());
}

TEST(SettingsWindow, UndoAndRedoOfAParameterKeepTheFocusInTheComposer) {
    SettingsFixture f;
    auto window = make_window(f);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->_switch_page("create_shader");
    auto* page = dynamic_cast<ui::CreateShaderPage*>(window->page("create_shader"));
    ASSERT_NE(page, nullptr);
    auto* slider = page->parameter_panel()->findChild<ui::GlossySlider*>("slider_scale");
    ASSERT_NE(slider, nullptr);
    slider->setFocus(Qt::TabFocusReason);
    const auto start = page->document().state();
    QTest::keyClick(slider, Qt::Key_Right);
    const auto changed = page->document().state();
    ASSERT_NE(changed, start);

    // Ctrl+Z rebuilds the panel: the focus goes to the new slider of the
    // same parameter, not along the window to the title bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(page->document().state(), start);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(page->isAncestorOf(focused));
    EXPECT_EQ(focused->objectName(), "slider_scale");
    // Both redo keys work from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(page->document().state(), changed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page->document().state(), changed);

    // The buttons: undoing the last edit disables Undo, whose focus moves to
    // Redo; redoing the last disables Redo, whose focus moves to Undo.
    page->undo_button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->undo_button, Qt::Key_Space);
    EXPECT_EQ(page->document().state(), start);
    EXPECT_FALSE(page->undo_button->isEnabled());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), page->redo_button);
    QTest::keyClick(page->redo_button, Qt::Key_Space);
    EXPECT_EQ(page->document().state(), changed);
    EXPECT_EQ(QApplication::focusWidget(), page->undo_button);
    EXPECT_FALSE(window->title_bar()->mode_button->hasFocus());

    // The canvas's frame rings it while it has the keyboard focus.
    QWidget* frame = page->canvas_scroller()->parentWidget();
    const QColor accent = window->look()[ui::Role::accent];
    auto ring = [&] { return frame->grab().toImage().pixelColor(1, frame->height() / 2); };
    EXPECT_NE(ring(), accent);
    const int pan_x = page->canvas_scroller()->horizontalScrollBar()->value();
    const int pan_y = page->canvas_scroller()->verticalScrollBar()->value();
    for (int i = 0; i < 8 && !page->canvas()->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(page->canvas()->hasFocus());
    EXPECT_EQ(ring(), accent);
    // Taking the focus leaves the view on the graph (not the region's middle).
    EXPECT_EQ(page->canvas_scroller()->horizontalScrollBar()->value(), pan_x);
    EXPECT_EQ(page->canvas_scroller()->verticalScrollBar()->value(), pan_y);
    QTest::keyClick(page->canvas(), Qt::Key_Tab);
    EXPECT_FALSE(page->canvas()->hasFocus());
    EXPECT_NE(ring(), accent);
}

TEST(SettingsWindow, ComposerMarksEffectsInTheSidebarAndLeadsBackThere) {
    SettingsFixture f;
    auto window = make_window(f);
    window->show();
    window->_switch_page("create_shader");
    auto& items = window->sidebar()->nav_items;
    EXPECT_TRUE(items.at("effects")->is_current());
    for (const auto& [key, item] : items) {
        if (key != "effects") {
            EXPECT_FALSE(item->is_current()) << key;
        }
    }
    auto* page = dynamic_cast<ui::CreateShaderPage*>(window->page("create_shader"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->back_button->isVisible());
    EXPECT_EQ(page->back_button->accessibleName(), "Back to Effects");
    QTest::mouseClick(page->back_button, Qt::LeftButton);
    EXPECT_EQ(window->current_page(), "effects");
    // From the composer, the marked Effects item still leads to Effects.
    window->_switch_page("create_shader");
    QTest::mousePress(items.at("effects"), Qt::LeftButton);
    EXPECT_EQ(window->current_page(), "effects");
}

TEST(SettingsWindow, TitleBarAndSidebarButtonsReachTheApplication) {
    SettingsFixture f;
    auto window = make_window(f);
    window->show();
    window->_switch_page("performance");
    auto* bar = window->title_bar();
    bar->close_button->click();
    bar->minimize_button->click();
    window->sidebar()->minimize_button->click();
    EXPECT_EQ(f.actions.minimized, 3);
    // The system's close request hides too, it never closes.
    window->close();
    EXPECT_EQ(f.actions.minimized, 4);
    bar->mode_button->click();
    EXPECT_EQ(f.actions.toggles, std::vector<std::string>{"performance"});
    EXPECT_EQ(bar->mode_button->accessibleName(), "Switch to light mode");

    SettingsFixture light(R"({"ui_mode": "light"})");
    auto other = make_window(light);
    EXPECT_EQ(other->title_bar()->mode_button->accessibleName(), "Switch to dark mode");
    EXPECT_FALSE(other->look().palette.is_dark());
}

TEST(SettingsWindow, PlacedInsideTheWorkAreaOfSmallScreens) {
    struct Case {
        QRect area;
        QRect expected;
    };
    for (const auto& c : std::vector<Case>{
             {{0, 0, 1920, 1040}, {370, 140, 1180, 760}},   // fits: full size, centred
             {{1280, 0, 1280, 690}, {1330, 0, 1180, 690}},  // short work area above a panel
             {{0, 30, 1024, 738}, {0, 30, 1024, 738}},      // narrow and short
             // Smaller than the minimum (1280 x 800 at 150 %, a panel on
             // top): the whole work area, which is then also the minimum.
             {{0, 16, 853, 517}, {0, 16, 853, 517}},
             {{-640, 0, 640, 360}, {-640, 0, 640, 360}}}) {
        EXPECT_EQ(SettingsWindow::placement_in(c.area), c.expected)
            << c.area.width() << "x" << c.area.height();
        EXPECT_TRUE(c.area.contains(SettingsWindow::placement_in(c.area, QSize(3000, 2000))));
    }
    EXPECT_EQ(SettingsWindow::minimum_in({0, 0, 1920, 1040}), QSize(900, 600));
    EXPECT_EQ(SettingsWindow::minimum_in({0, 16, 853, 517}), QSize(853, 517));
    EXPECT_EQ(SettingsWindow::minimum_in({0, 0, 1024, 500}), QSize(900, 500));
}

// Child windows (effect details, the colour picker) centre over the
// settings window but stay inside the work area of its screen.
TEST(SettingsWindow, ChildWindowsCentreInsideTheWorkArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QRect owner;
        QSize size;
        QPoint expected;
    };
    for (const auto& c : std::vector<Case>{
             {area, {200, 100}, area.center() - QPoint(99, 49)},  // room: centred
             {{area.right() - 299, area.bottom() - 199, 300, 200}, {300, 200},
              {area.right() - 299, area.bottom() - 199}},                        // against the corner
             {{area.x(), area.y(), 100, 100}, {300, 200}, area.topLeft()},      // pushed in
             {{area.x(), area.y(), area.width(), area.height()},
              {100, area.height() + 40}, {area.center().x() - 49, area.y()}}}) { // too tall: from the top
        EXPECT_EQ(ui::centred_in_work_area(c.owner, c.size), c.expected)
            << c.owner.x() << "," << c.owner.y() << " " << c.size.width() << "x" << c.size.height();
    }
}

TEST(SettingsWindow, ResizeZonesAndDragsKeepTheOppositeEdge) {
    const QSize size(1180, 760);
    struct Zone {
        QPoint at;
        const char* zone;
    };
    for (const auto& c : std::vector<Zone>{{{5, 300}, "w"},
                                           {{20, 300}, ""},
                                           {{8, 300}, "w"},
                                           {{9, 300}, ""},
                                           {{1175, 300}, "e"},
                                           {{500, 3}, "n"},
                                           {{500, 755}, "s"},
                                           {{2, 2}, "nw"},
                                           {{1179, 0}, "ne"},
                                           {{0, 759}, "sw"},
                                           {{1172, 752}, "se"},
                                           {{600, 400}, ""}}) {
        EXPECT_EQ(SettingsWindow::resize_zone(c.at, size), c.zone) << c.at.x() << "," << c.at.y();
    }
    const QRect start(100, 50, 1180, 760);
    // The left edge dragged right stops at 900 wide; the right edge stays.
    const QRect left = SettingsWindow::resized("w", start, QPoint(500, 0));
    EXPECT_EQ(left.width(), 900);
    EXPECT_EQ(left.right(), start.right());
    const QRect top = SettingsWindow::resized("n", start, QPoint(0, 400));
    EXPECT_EQ(top.height(), 600);
    EXPECT_EQ(top.bottom(), start.bottom());
    EXPECT_EQ(SettingsWindow::resized("se", start, QPoint(40, 30)), QRect(100, 50, 1220, 790));
    EXPECT_EQ(SettingsWindow::resized("nw", start, QPoint(-10, -20)), QRect(90, 30, 1190, 780));
}

// What the system's frame (Windows) is told lies under the pointer: the
// resize zones, the title bar's empty part, its maximise button and its
// other buttons (the window's own), and no zones while maximised.
TEST(SettingsWindow, FrameHitsFollowTheZonesAndTheTitleBar) {
    using platform::FrameHit;
    SettingsFixture f;
    auto window = make_window(f);
    window->show();
    window->setGeometry(40, 30, 1180, 760);
    const int w = window->width(), h = window->height();
    ui::TitleBar* bar = window->title_bar();
    const auto centre_of = [&](QWidget* widget) { return widget->mapTo(window.get(), widget->rect().center()); };
    struct Case {
        QPoint at;
        FrameHit hit;
    };
    const std::vector<Case> framed = {
        {{2, 300}, FrameHit::left},         {{w - 2, 300}, FrameHit::right},
        {{500, 2}, FrameHit::top},          {{500, h - 3}, FrameHit::bottom},
        {{1, 1}, FrameHit::top_left},       {{w - 1, 0}, FrameHit::top_right},
        {{0, h - 1}, FrameHit::bottom_left}, {{w - 5, h - 5}, FrameHit::bottom_right},
        {{400, 25}, FrameHit::caption},     {centre_of(bar->maximize_button), FrameHit::maximize_button},
        {centre_of(bar->close_button), FrameHit::client}, {centre_of(bar->minimize_button), FrameHit::client},
        {centre_of(bar->mode_button), FrameHit::client},  {{400, ui::TitleBar::HEIGHT + 4}, FrameHit::client},
        {{600, 400}, FrameHit::client},
    };
    for (const Case& c : framed)
        EXPECT_EQ(window->frame_hit(c.at), c.hit) << c.at.x() << "," << c.at.y();

    window->_toggle_maximize();
    ASSERT_TRUE(window->is_maximized());
    const std::vector<Case> maximized = {
        {{500, 2}, FrameHit::caption},
        {{2, 300}, FrameHit::client},
        {centre_of(bar->maximize_button), FrameHit::maximize_button},
    };
    for (const Case& c : maximized)
        EXPECT_EQ(window->frame_hit(c.at), c.hit) << "maximised " << c.at.x() << "," << c.at.y();
}

TEST(SettingsWindow, MaximiseShowsItsStateAndRestoresTheGeometry) {
    SettingsFixture f;
    auto window = make_window(f);
    window->show();
    window->setGeometry(40, 30, 1000, 700);
    const QRect before = window->geometry();
    window->_toggle_maximize();
    EXPECT_TRUE(window->is_maximized());
    EXPECT_EQ(window->title_bar()->maximize_button->text(), "\u25a3");
    EXPECT_EQ(window->title_bar()->maximize_button->accessibleName(), "Restore");
    window->_toggle_maximize();
    EXPECT_FALSE(window->is_maximized());
    EXPECT_EQ(window->geometry(), before);
    EXPECT_EQ(window->title_bar()->maximize_button->text(), "\u25a1");
}

// Every page fits its window at every size, also after a maximised width:
// the content is never wider than the viewport, and every control it shows
// lies inside the viewport's width.
TEST(SettingsWindow, EveryPageFitsItsWindowAtEverySize) {
    SettingsFixture f(R"({"per_monitor_enabled": true})");
    auto window = make_window(f);
    window->show();
    struct Size {
        const char* name;
        QSize size;
    };
    const Size sizes[] = {{"minimum", {900, 600}},
                          {"default", {1180, 760}},
                          {"maximised", {1920, 1040}},
                          {"restored", {1180, 760}},
                          {"minimum again", {900, 600}}};
    std::vector<std::string> keys;
    for (const auto& [key, page] : window->pages()) keys.push_back(key);
    for (const Size& s : sizes) {
        window->resize(s.size);
        for (const std::string& key : keys) {
            SCOPED_TRACE(std::string(s.name) + " " + key);
            window->_switch_page(key);
            ui::Page* page = window->page(key);
            // Let layouts and the dashboard's delayed miniature settle.
            QTest::qWait(400);
            QApplication::processEvents();
            const int room = page->viewport()->width();
            EXPECT_LE(page->widget()->width(), room);
            for (QWidget* control : page->widget()->findChildren<QWidget*>()) {
                const bool is_control = qobject_cast<QAbstractButton*>(control) != nullptr ||
                                        qobject_cast<QAbstractSlider*>(control) != nullptr ||
                                        qobject_cast<QLineEdit*>(control) != nullptr;
                if (!is_control || !control->isVisibleTo(page->widget())) continue;
                const int right = control->mapTo(page->widget(), QPoint(control->width(), 0)).x();
                EXPECT_LE(right, room) << control->accessibleName().toStdString();
            }
        }
    }
}

TEST(SettingsWindow, PulseStopsOnceANewerBuildExists) {
    SettingsFixture f;
    int newest = 1;
    auto window = make_window(f, 1, &newest);
    QTest::qWait(50);
    EXPECT_EQ(window->pulse_ticks(), 1);  // once at the build
    newest = 2;
    QTest::qWait(SettingsWindow::PULSE_MS + 200);
    EXPECT_EQ(window->pulse_ticks(), 1);
}

TEST(SettingsWindow, EveryControlHasAnAccessibleName) {
    SettingsFixture f(R"({"profiles": {"gaming": {}}})");
    auto window = make_window(f);
    window->show();
    int controls = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                             (qobject_cast<QAbstractSlider*>(widget) != nullptr &&
                              qobject_cast<QScrollBar*>(widget) == nullptr) ||
                             qobject_cast<QLineEdit*>(widget) != nullptr;
        if (!control) continue;
        ++controls;
        EXPECT_FALSE(widget->accessibleName().trimmed().isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        EXPECT_NE(widget->focusPolicy() & Qt::TabFocus, 0)
            << widget->accessibleName().toStdString() << " cannot be reached with Tab";
    }
    EXPECT_GT(controls, 30);
}

TEST(Splash, StepsThroughItsTextsThenFinishesOnce) {
    for (const auto& [step, text] :
         std::vector<std::pair<int, const char*>>{{0, "Loading engine..."},
                                                  {11, "Loading engine..."},
                                                  {12, "Preparing overlays..."},
                                                  {23, "Preparing overlays..."},
                                                  {24, "Almost ready..."},
                                                  {36, "Almost ready..."}})
        EXPECT_EQ(ui::Splash::status_text(step), text) << step;
    QPointer<ui::Splash> splash = new ui::Splash("light", QColor("#4f9fff"));
    int finished = 0;
    QObject::connect(splash, &ui::Splash::finished, [&] { ++finished; });
    splash->show();
    EXPECT_EQ(splash->status(), "Loading...");
    // 200 ms, then 36 steps of 28 ms: well within two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(splash.isNull());  // it closes itself

    // Destroyed early, it never finishes.
    auto* early = new ui::Splash("dark", QColor("#4f9fff"));
    int early_finished = 0;
    QObject::connect(early, &ui::Splash::finished, [&] { ++early_finished; });
    early->show();
    QTest::qWait(300);
    delete early;
    QTest::qWait(1500);
    EXPECT_EQ(early_finished, 0);
}

TEST(AboutPage, ShowsItsFixedTexts) {
    SettingsFixture f;
    auto page = f.page<ui::AboutPage>();
    QStringList texts;
    for (auto* label : page->findChildren<QLabel*>()) texts << label->text();
    for (const char* expected :
         {"ALL FEATURES", "Per-Monitor Individual Control", "How to use:", "USER INTERFACE GUIDE",
          "Closes the settings window (app continues in tray)",
          "Shows the current app version (v3.0.0)", "OVERLAY MODES REFERENCE", "Particles",
          "DEFAULT KEYBOARD SHORTCUTS", "Switch to previous profile", "TECHNICAL INFORMATION",
          "Windows 10 / 11 (64-bit)", "Multiprocess: each monitor overlay runs in its own process",
          "TIPS & TRICKS", "Hotkeys work globally \u2013 even while in a fullscreen game.",
          "HOW ORBALUNE WORKS", "SYSTEM REQUIREMENTS"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
}

}  // namespace orbalune::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
