// The Effects page in a real settings window on a test desktop: the pointer
// resting on a plain-mode button opens the hover popup beside it, a gallery
// card opens the detail window whose embedded preview animates, and hiding
// the settings window closes the details and stops their preview. A real
// Shadertoy export imported through the page then runs in an overlay child.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "config/settings.h"
#include "overlay/overlay_start_values.h"
#include "support/test_env.h"
#include "support/ui/pump.h"
#include "support/x11/test_desktop.h"
#include "ui/app_actions.h"
#include "ui/dialogs.h"
#include "ui/pages/effects/effect_card.h"
#include "ui/pages/effects/effect_detail.h"
#include "ui/kit/flat_button.h"
#include "ui/pages/effects/effects_page.h"
#include "ui/pages/effects/mode_button.h"
#include "ui/preview/hover_preview.h"
#include "ui/preview/preview_surface.h"
#include "ui/settings_bridge.h"
#include "ui/settings_window.h"

namespace orbalune::testing {
namespace {

using namespace std::chrono_literals;

std::string xy(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

// The system dialogs, except that "open" gives the path the test chose.
class PickingDialogs : public ui::QtDialogs {
public:
    std::optional<QString> picked;
    std::optional<QString> open_file(QWidget*, const QString&, const ui::FileFilter&) override {
        return std::exchange(picked, std::nullopt);
    }
};

TEST(EffectsPageDesktop, HoverPopupAndDetailPreviewFollowThePage) {
    TestDesktop desktop({.monitors = 2, .size = "1280x800"});
    TempDir dir;
    ScopedEnv appdata("APPDATA", dir.path().string());
    // Built-in effects are found under the working folder's "shaders".
    const auto old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(source_dir() / "resources");
    int argc = 1;
    char name[] = "effects_page_desktop_test";
    char* argv[] = {name, nullptr};
    QApplication toolkit(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    Settings settings;
    ui::SettingsBridge bridge(settings);
    PickingDialogs dialogs;
    ui::DetachedActions actions;
    auto window = std::make_unique<ui::SettingsWindow>(bridge, dialogs, actions, 1, [] { return 1; });
    window->setGeometry(20, 20, 1180, 760);
    window->show();
    window->_switch_page("effects");
    auto* page = static_cast<ui::EffectsPage*>(window->page("effects"));
    ASSERT_TRUE(pump_until([&] { return window->isVisible() && window->geometry().topLeft() == QPoint(20, 20); }, 5s));
    pump_for(300ms);

    // Resting on "Static Color": nothing before 400 ms, then the popup beside it.
    ui::ModeButton* button = page->mode_buttons.at("static_color");
    const auto rest_start = std::chrono::steady_clock::now();
    run("xdotool mousemove " + xy(button->mapToGlobal(button->rect().center())));
    ASSERT_TRUE(pump_until([&] { return page->hover_preview() && page->hover_preview()->isVisible(); }, 5s));
    EXPECT_GE(std::chrono::steady_clock::now() - rest_start, 400ms);
    ui::HoverPreview* hover = page->hover_preview();
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_EQ(hover->geometry().topLeft(), ui::hover_preview_position(global, button->screen()->geometry()));
    // It fades in over frames of its own.
    EXPECT_TRUE(pump_until([&] { return hover->manager().fade_alpha() == 255; }, 5s));
    EXPECT_GT(hover->manager().frames_drawn(), 5u);
    // Leaving the button hides it again.
    run("xdotool mousemove 5 790");
    EXPECT_TRUE(pump_until([&] { return !hover->isVisible(); }, 5s));
    // Back on the button, a click closes it: the colour picker opens instead.
    run("xdotool mousemove " + xy(button->mapToGlobal(button->rect().center())));
    ASSERT_TRUE(pump_until([&] { return hover->isVisible(); }, 5s));
    run("xdotool click 1");
    EXPECT_TRUE(pump_until([&] { return !hover->isVisible() && page->picker() != nullptr; }, 5s));
    page->_close_static_color_picker();
    run("xdotool mousemove 5 790");

    // A card opens the details; their preview starts and animates.
    ui::EffectCard* card = nullptr;
    for (auto* c : page->cards)
        if (c->mode_id() == "aurora_drift") card = c;
    ASSERT_NE(card, nullptr);
    page->ensureWidgetVisible(card);
    pump_for(200ms);
    run("xdotool mousemove " + xy(card->mapToGlobal(card->rect().center())) + " click 1");
    ASSERT_TRUE(pump_until([&] { return page->detail() != nullptr && page->detail()->isVisible(); }, 5s));
    ui::PreviewManager& preview = page->detail()->preview()->manager();
    ASSERT_TRUE(pump_until([&] { return preview.fade_alpha() == 255; }, 15s));
    const double t0 = preview.effect_time();
    const QImage first = preview.frame();
    const std::uint64_t drawn = preview.frames_drawn();
    EXPECT_TRUE(pump_until([&] { return preview.frames_drawn() > drawn + 3; }, 10s));
    EXPECT_GT(preview.effect_time(), t0);
    EXPECT_NE(preview.frame(), first);
    // The preview sits on the placeholder inside the detail window.
    EXPECT_EQ(page->detail()->preview()->mapToGlobal(QPoint(0, 0)),
              page->detail()->preview_placeholder()->mapToGlobal(QPoint(0, 0)));

    // Hiding the settings window closes the details and their preview stops.
    QPointer<ui::EffectDetail> detail(page->detail());
    window->hide();
    EXPECT_EQ(page->detail(), nullptr);
    EXPECT_TRUE(pump_until([&] { return detail.isNull(); }, 5s));

    // A real export (profile-export form, a buffer feeding back on itself),
    // from the folder beside the checkout, imported through the page.
    const auto exported = source_dir() / ".." / "shared" / "shadertoy-exports" / "16_HeatConduction.json";
    ASSERT_TRUE(std::filesystem::exists(exported)) << exported;
    window->show();
    window->_switch_page("effects");
    dialogs.picked = QString::fromStdString(exported.string());
    page->import_button->click();
    const Json list = settings.custom_shaders();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.back().value("name", ""), "Heat Conduction");
    const std::string id = "heat_conduction";
    EXPECT_TRUE(std::filesystem::exists(settings.custom_shader_dir() / (id + ".json")));

    // Its overlay on the second monitor draws the effect: neither the black
    // of a failed effect nor the bare desktop.
    run("xsetroot -solid '#00ff00'");
    OverlayStartValues v;
    v.monitor = {1280, 0, 1280, 800};
    v.mode = id;
    v.transition_ms = 0;
    v.fps = 30;
    v.render_scale = 0.5;
    const auto out = dir.path() / "overlay.out";
    Process child({overlay_executable().string(), OVERLAY_CHILD_SWITCH, start_values_to_json(v).dump()},
                  {"APPDATA=" + dir.path().string()}, out);
    const auto effect_shown = [](const std::optional<Rgb>& c) {
        return c && c->r + c->g + c->b > 40 && !(c->r < 30 && c->g > 220 && c->b < 30);
    };
    EXPECT_TRUE(wait_until([&] { return effect_shown(screen_pixel(1920, 400)) && effect_shown(screen_pixel(1400, 100)); }, 20s));
    child.kill_now(SIGTERM);
    child.wait(5s);
    std::ifstream log(out);
    const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said.find("error"), std::string::npos) << said;

    window.reset();
    std::filesystem::current_path(old_cwd);
}

}  // namespace
}  // namespace orbalune::testing
