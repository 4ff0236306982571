// The Dashboard: the master switch and status follow the record both ways,
// per-monitor controls write their monitor's record, and the miniature's
// layout and grey state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "support/ui/window_fixture.h"
#include "ui/kit/glossy_dropdown.h"
#include "ui/kit/glossy_slider.h"
#include "ui/kit/glossy_switch.h"
#include "ui/pages/dashboard_page.h"
#include "ui/pages/monitor_layout.h"

namespace orbalune::testing {
namespace {

using ui::DashboardPage;

const std::vector<QRect> THREE = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080),
                                  QRect(-1280, 0, 1280, 1024)};

std::unique_ptr<DashboardPage> dashboard(SettingsFixture& f) {
    return f.page<DashboardPage>(THREE);
}

}  // namespace

TEST(Dashboard, EnabledSwitchAndStatusFollowTheRecordBothWays) {
    SettingsFixture f(R"({"enabled": false})");
    auto page = dashboard(f);
    EXPECT_EQ(page->status_text->text(), "Disabled \u2022 Overlays inactive");
    QTest::mousePress(page->enabled_switch, Qt::LeftButton);
    EXPECT_TRUE(f.settings().enabled());
    EXPECT_EQ(page->status_text->text(), "Active \u2022 Monitoring for fullscreen apps");
    EXPECT_EQ(page->status_text->palette().color(QPalette::WindowText), page->palette()[ui::Role::success]);
    // A hotkey or the tray turns it off: the switch and the line follow.
    f.settings().set("enabled", false);
    f.bridge().sync();
    EXPECT_FALSE(page->enabled_switch->get());
    EXPECT_EQ(page->status_text->text(), "Disabled \u2022 Overlays inactive");
    EXPECT_FALSE(f.settings().enabled());  // following stores nothing back
}

// The cover rule drop-down and the idle cover's switch and minutes write the
// record and follow changes made elsewhere (a profile loaded by a rule, a
// hand edit), as the master switch does.
TEST(Dashboard, CoverRuleAndIdleCoverFollowTheRecordBothWays) {
    SettingsFixture f(R"({"cover_rule": "fullscreen", "idle_cover_minutes": 0})");
    auto page = dashboard(f);
    EXPECT_EQ(page->cover_rule_dropdown->accessibleName(), "Cover other monitors when");
    EXPECT_EQ(page->cover_rule_dropdown->values(),
              (QStringList{"a program is fullscreen", "any window is active", "either"}));
    EXPECT_EQ(page->cover_rule_dropdown->get(), "a program is fullscreen");
    page->cover_rule_dropdown->pick("any window is active");
    EXPECT_EQ(f.settings().cover_rule(), "focus");
    f.settings().set("enabled", true);
    f.bridge().sync();
    EXPECT_EQ(page->status_text->text(), "Active \u2022 Following the active window");
    page->cover_rule_dropdown->pick("either");
    EXPECT_EQ(f.settings().cover_rule(), "fullscreen_or_focus");

    EXPECT_FALSE(page->idle_switch->get());
    EXPECT_FALSE(page->idle_minutes_slider->isEnabled());
    QTest::mousePress(page->idle_switch, Qt::LeftButton);
    EXPECT_EQ(f.settings().idle_cover_minutes(), DashboardPage::DEFAULT_IDLE_MINUTES);
    EXPECT_TRUE(page->idle_minutes_slider->isEnabled());
    page->_on_idle_minutes(29.6);
    EXPECT_EQ(f.settings().idle_cover_minutes(), 30);
    EXPECT_EQ(page->idle_minutes_label->text(), "30 min");

    f.settings().update([](Json& j) {
        j["cover_rule"] = "fullscreen";
        j["idle_cover_minutes"] = 0;
    });
    f.bridge().sync();
    EXPECT_EQ(page->cover_rule_dropdown->get(), "a program is fullscreen");
    EXPECT_FALSE(page->idle_switch->get());
    EXPECT_FALSE(page->idle_minutes_slider->isEnabled());
    f.settings().set("idle_cover_minutes", 45);
    f.bridge().sync();
    EXPECT_TRUE(page->idle_switch->get());
    EXPECT_EQ(std::lround(page->idle_minutes_slider->get()), 45);
    EXPECT_EQ(page->idle_minutes_label->text(), "45 min");
    EXPECT_EQ(f.settings().idle_cover_minutes(), 45);  // following stores nothing back
}

TEST(Dashboard, PerMonitorControlsWriteTheirMonitorsRecord) {
    SettingsFixture f(R"({"per_monitor_enabled": false, "mode": "aurora_drift"})");
    auto page = dashboard(f);
    // The primary (at 0, 0) has no controls; the others do, disabled while off.
    EXPECT_EQ(page->mode_dropdowns.count(0), 0u);
    ASSERT_EQ(page->mode_dropdowns.size(), 2u);
    EXPECT_FALSE(page->mode_dropdowns.at(1)->isEnabled());
    EXPECT_FALSE(page->opacity_sliders.at(2)->isEnabled());
    EXPECT_EQ(page->mode_dropdowns.at(1)->values().size(), 53);
    QTest::mousePress(page->pm_switch, Qt::LeftButton);
    EXPECT_TRUE(f.settings().per_monitor_enabled());
    EXPECT_TRUE(page->mode_dropdowns.at(1)->isEnabled());
    const int redraws = page->preview_redraws;
    page->mode_dropdowns.at(2)->pick("Solid Black");
    EXPECT_EQ(page->preview_redraws, redraws + 1);
    EXPECT_EQ(f.settings().get_monitor_settings(2).mode, "solid_black");
    // The first opacity change of a monitor without a record creates it
    // from the defaults.
    page->_on_pm_opacity(1, 0.4);
    const MonitorSettings one = f.settings().get_monitor_settings(1);
    EXPECT_DOUBLE_EQ(one.opacity, 0.4);
    EXPECT_EQ(one.mode, "particles");
    EXPECT_EQ(page->mode_dropdowns.at(1)->get(), "Solid Black");  // the record's own mode, by its name
    EXPECT_EQ(DashboardPage::mode_id_of("Aurora Drift"), "aurora_drift");
    EXPECT_EQ(DashboardPage::mode_id_of("my_shader"), "my_shader");
}

// A display without a record of its own shows the global mode and opacity,
// and follows them when they change elsewhere (the Effects page, a hotkey).
TEST(Dashboard, PerMonitorControlsShowWhatTheDisplayIsGiven) {
    for (const bool per_monitor : {false, true}) {
        SCOPED_TRACE(per_monitor);
        SettingsFixture f(per_monitor ? R"({"per_monitor_enabled": true, "opacity": 0.49})"
                                      : R"({"per_monitor_enabled": false, "opacity": 0.49})");
        auto page = dashboard(f);
        EXPECT_EQ(page->mode_dropdowns.at(1)->get(), "Solid Black");
        EXPECT_DOUBLE_EQ(page->opacity_sliders.at(1)->get(), 0.49);
        f.bridge().change([](Settings& s) {
            s.set("mode", "aurora_drift");
            s.set("opacity", 0.7);
        });
        for (int index : {1, 2}) {
            EXPECT_EQ(page->mode_dropdowns.at(index)->get(), "Aurora Drift");
            EXPECT_DOUBLE_EQ(page->opacity_sliders.at(index)->get(), 0.7);
        }
        EXPECT_TRUE(f.settings().monitor_settings().empty());  // following stores nothing
    }
}

// Modes are named as the user knows them: the default, which names no
// effect, as the black it shows; a user effect by its title. The stored
// values stay as they are.
TEST(Dashboard, ModesAreShownByNameNeverById) {
    SettingsFixture f(R"({"per_monitor_enabled": true, "mode": "particles",
        "custom_shaders": [{"name": "Broken Shader", "filename": "broken_shader.frag"}],
        "monitor_settings": {"monitor_1": {"mode": "broken_shader", "opacity": 0.5}}})");
    const std::string before = f.file_text();
    auto page = dashboard(f);
    EXPECT_EQ(page->mode_dropdowns.at(1)->get(), "Broken Shader");
    EXPECT_EQ(page->mode_dropdowns.at(2)->get(), "Solid Black");
    page->_refresh_monitor_layout_preview();
    const QString described = page->preview_holder->accessibleDescription();
    EXPECT_TRUE(described.contains("Display 2 Broken Shader 50%")) << described.toStdString();
    EXPECT_TRUE(described.contains("Display 3 Solid Black 100%")) << described.toStdString();
    EXPECT_FALSE(described.contains("particles")) << described.toStdString();
    EXPECT_EQ(f.file_text(), before);
}

TEST(MonitorLayout, LaysOutToScaleCentredAndGreysWhenOff) {
    std::vector<ui::LayoutMonitor> monitors;
    for (int i = 0; i < 3; ++i)
        monitors.push_back({i, THREE[static_cast<std::size_t>(i)],
                            THREE[static_cast<std::size_t>(i)].topLeft() == QPoint(0, 0), "static_color",
                            "#ff0000", ""});
    const QSize box(760, 304);
    const auto bezels = ui::layout_bezels(monitors, box);
    // The monitor at negative x is drawn left of the primary one.
    EXPECT_LT(bezels[2].right(), bezels[0].left() + 1);
    EXPECT_LT(bezels[0].right(), bezels[1].left() + 1);
    // Centred horizontally within the margins.
    EXPECT_NEAR(bezels[2].left() - 0, box.width() - bezels[1].right(), 1.0);
    EXPECT_NEAR(bezels[0].width() / bezels[2].width(), 1920.0 / 1280.0, 1e-6);

    const QImage colour = ui::make_monitor_layout_preview(monitors, box, QColor("#4f9fff"), false);
    const QPoint centre = bezels[1].center().toPoint();
    const QColor red_screen = colour.pixelColor(centre);
    EXPECT_GT(red_screen.red(), 200);
    EXPECT_LT(red_screen.green(), 60);
    const QImage grey = ui::make_monitor_layout_preview(monitors, box, QColor("#4f9fff"), true);
    const QColor g = grey.pixelColor(centre);
    EXPECT_EQ(g.red(), g.green());
    EXPECT_EQ(g.green(), g.blue());
    EXPECT_TRUE(ui::make_monitor_layout_preview({}, box, Qt::blue, false).pixelColor(10, 10).alpha() == 0);
}

}  // namespace orbalune::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
