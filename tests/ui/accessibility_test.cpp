// What a screen reader gets from each page, read through the toolkit's
// accessibility interface: names that say which card a repeated control
// belongs to, slider values in the units the page shows, radio-button chips,
// and descriptions of the drawn pictures (monitor miniature, node graph).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "support/ui/window_fixture.h"
#include "ui/graph_editor/graph_canvas.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/glossy_slider.h"
#include "ui/pages/create_shader/create_shader_page.h"
#include "ui/pages/dashboard_page.h"
#include "ui/pages/effects/effects_page.h"
#include "ui/pages/schedule_page.h"
#include "ui/pages/settings_page.h"
#include "ui/pages/system_widget_page.h"

namespace orbalune::testing {
namespace {

// The accessible object of the one control under `root` named so (nullptr,
// and a failure, when there is none or more than one). Labels, which read as
// their text, do not count.
QAccessibleInterface* named(QWidget* root, const QString& name) {
    QWidget* found = nullptr;
    int count = 0;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->accessibleName() != name) continue;
        found = w;
        ++count;
    }
    EXPECT_EQ(count, 1) << name.toStdString();
    if (count != 1) return nullptr;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(found);
    EXPECT_EQ(a->text(QAccessible::Name), name);
    return a;
}

struct SliderCase {
    const char* name;
    const char* shown;  // the text beside the slider
    double number;      // the accessible numeric value
    double low, high;   // its range, in the same units
};

void expect_slider(QWidget* page, const SliderCase& c) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* a = named(page, c.name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Slider);
    EXPECT_EQ(a->text(QAccessible::Value).toStdString(), c.shown);
    QAccessibleValueInterface* value = a->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_NEAR(value->currentValue().toDouble(), c.number, 1e-6);
    EXPECT_NEAR(value->minimumValue().toDouble(), c.low, 1e-6);
    EXPECT_NEAR(value->maximumValue().toDouble(), c.high, 1e-6);
}

TEST(Accessibility, SlidersSpeakInTheUnitsShownAndSetThem) {
    SettingsFixture f(R"({"opacity": 0.59, "transition_duration": 500, "system_widget_opacity": 0.85,
                          "per_monitor_enabled": true})");
    f.bridge().change([](Settings& s) { s.set_monitor_setting(1, "opacity", 0.49); });
    auto settings = f.page<ui::SettingsPage>();
    for (const SliderCase& c : {SliderCase{"Overlay Opacity", "59%", 59, 10, 100},
                                SliderCase{"Transition Duration", "500ms", 500, 0, 2000}})
        expect_slider(settings.get(), c);
    auto widget_page = f.page<ui::SystemWidgetPage>(2);
    expect_slider(widget_page.get(), {"Opacity", "0.85", 0.85, 0.3, 1.0});
    auto dashboard = f.page<ui::DashboardPage>(std::vector<QRect>{{0, 0, 1280, 720}, {1280, 0, 1280, 720}});
    expect_slider(dashboard.get(), {"Display 2 opacity", "49%", 49, 10, 100});

    // A screen reader sets the number it reads: 25 (%) stores 0.25, and the
    // label beside the slider follows as if it had been dragged there.
    named(settings.get(), "Overlay Opacity")->valueInterface()->setCurrentValue(25.0);
    EXPECT_NEAR(f.settings().opacity(), 0.25, 1e-9);
    EXPECT_EQ(named(settings.get(), "Overlay Opacity")->text(QAccessible::Value), "25%");
    named(settings.get(), "Transition Duration")->valueInterface()->setCurrentValue(1200.0);
    EXPECT_EQ(f.settings().transition_duration(), 1200);
}

TEST(Accessibility, RepeatedControlsNameTheirCard) {
    SettingsFixture f(R"({"profiles": {"Gaming": {}, "Movies": {}},
        "schedules": [{"type": "time", "start": "22:00", "end": "07:00", "days": [0], "profile": "Gaming"},
                      {"type": "app", "exe_name": "game.exe", "profile": "Movies"},
                      {"type": "time", "start": "08:00", "end": "09:00", "days": [1], "profile": "Movies"}]})");
    auto schedule = f.page<ui::SchedulePage>();
    for (const char* name : {"Schedule 1 profile", "Schedule 2 profile", "Schedule 2 from", "Schedule 2 Tue",
                             "Delete schedule 2", "Schedule 2 enabled", "App trigger 1 app",
                             "Delete app trigger 1"})
        EXPECT_NE(named(schedule.get(), name), nullptr) << name;
    // The second time card is the rule stored third: its delete button removes that one.
    QAccessibleInterface* remove = named(schedule.get(), "Delete schedule 2");
    ASSERT_NE(remove, nullptr);
    remove->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A press through the stock button description is an animated click.
    for (int i = 0; i < 100 && f.settings().schedules().size() != 2u; ++i) QTest::qWait(20);
    ASSERT_EQ(f.settings().schedules().size(), 2u);
    EXPECT_EQ(f.settings().schedules()[1]["type"], "app");

    auto settings = f.page<ui::SettingsPage>();
    EXPECT_NE(named(settings.get(), "Load profile Gaming"), nullptr);
    EXPECT_NE(named(settings.get(), "Delete profile Gaming"), nullptr);
    // Accent swatches by their display names; the chosen one says so.
    QAccessibleInterface* ice = named(settings.get(), "Ice");
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->text(QAccessible::Description), "Accent color, chosen");
    EXPECT_EQ(named(settings.get(), "Aurora")->text(QAccessible::Description), "Accent color");
}

TEST(Accessibility, CategoryChipsAreRadioButtonsWithOneChecked) {
    SettingsFixture f;
    auto page = f.page<ui::EffectsPage>();
    ASSERT_GT(page->chips.size(), 2u);
    auto checked = [&] {
        std::vector<std::string> names;
        for (ui::FlatButton* chip : page->chips) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(chip);
            EXPECT_EQ(a->role(), QAccessible::RadioButton) << chip->accessibleName().toStdString();
            EXPECT_TRUE(a->state().checkable);
            if (a->state().checked) names.push_back(a->text(QAccessible::Name).toStdString());
        }
        return names;
    };
    ASSERT_EQ(checked().size(), 1u);
    // Pressing another chip through its action moves the check there.
    ui::FlatButton* other = page->chips[2];
    QAccessible::queryAccessibleInterface(other)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_EQ(checked(), std::vector<std::string>{other->accessibleName().toStdString()});
}

TEST(Accessibility, DashboardSwitchAndMiniatureDescription) {
    SettingsFixture f(R"({"mode": "velvet_waves", "opacity": 0.49})");
    auto page = f.page<ui::DashboardPage>(
        std::vector<QRect>{{0, 0, 1280, 720}, {1280, 0, 1280, 720}, {2560, 0, 1280, 720}});
    page->resize(1100, 900);
    page->show();
    page->_refresh_monitor_layout_preview();
    QAccessibleInterface* master = named(page.get(), "Overlays enabled");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->role(), QAccessible::CheckBox);
    QAccessibleInterface* idle = named(page.get(), "Cover unused monitors");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->role(), QAccessible::CheckBox);
    EXPECT_NE(named(page.get(), "Cover other monitors when"), nullptr);
    EXPECT_NE(named(page.get(), "Cover unused monitors after, minutes"), nullptr);
    QAccessibleInterface* miniature = named(page.get(), "Monitor layout");
    ASSERT_NE(miniature, nullptr);
    EXPECT_EQ(miniature->text(QAccessible::Description).toStdString(),
              "3 monitors; Display 1 primary, not dimmed; Display 2 Velvet Waves 49%; "
              "Display 3 Velvet Waves 49%");
    // It follows a change of one monitor's record.
    f.bridge().change([](Settings& s) {
        s.set("per_monitor_enabled", true);
        s.set_monitor_setting(2, "opacity", 0.8);
    });
    QApplication::processEvents();
    const QString described = miniature->text(QAccessible::Description);
    EXPECT_TRUE(described.contains("Display 2 Velvet Waves 49%; Display 3 ") && described.endsWith(" 80%"))
        << described.toStdString();
}

TEST(Accessibility, ComposerDescribesItsNodesAndItsReset) {
    SettingsFixture f;
    auto page = f.page<ui::CreateShaderPage>();
    QAccessibleInterface* reset = named(page.get(), "Reset graph");
    ASSERT_NE(reset, nullptr);
    EXPECT_NE(reset->text(QAccessible::Description).indexOf("starting graph"), -1);
    const QString graph = QAccessible::queryAccessibleInterface(page->canvas())->text(QAccessible::Description);
    // The starting graph: six nodes, each with its category and its wired inputs.
    EXPECT_TRUE(graph.startsWith("6 nodes: ")) << graph.toStdString();
    for (const char* part : {"(output)", "col from Vignette", "uv from Warp", "amount from Audio"})
        EXPECT_NE(graph.indexOf(part), -1) << part << " in " << graph.toStdString();
}

}  // namespace
}  // namespace orbalune::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
