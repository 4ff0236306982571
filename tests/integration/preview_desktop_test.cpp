// Live previews on a real X desktop: an embedded preview animates on screen
// and stops drawing when scrolled out or minimised; the hover popup appears
// beside its button (or left of it at a monitor's right edge) and animates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "config/settings.h"
#include "support/test_env.h"
#include "support/ui/pump.h"
#include "support/x11/test_desktop.h"
#include "ui/preview/hover_preview.h"
#include "ui/preview/preview_surface.h"

using namespace orbalune;
using namespace orbalune::testing;
using namespace std::chrono_literals;

namespace {

// Red follows the clock (a full sweep every second), green is fixed.
constexpr const char* PULSE =
    "#version 330 core\nuniform float iTime;\nout vec4 c;\n"
    "void main() { c = vec4(fract(iTime), 0.8, 0.0, 1.0); }\n";

bool is_pulse(const std::optional<Rgb>& p) {
    return p && p->g > 190 && p->g < 220 && p->b < 10;
}

// Two screen reads at one point of `widget` some time apart differ in red.
// The point is mapped anew each time: the window manager may still be
// placing the window.
bool animates_at(const QWidget& widget, QPoint at) {
    const QPoint first_at = widget.mapToGlobal(at);
    const auto first = screen_pixel(first_at.x(), first_at.y());
    pump_for(230ms);
    const QPoint second_at = widget.mapToGlobal(at);
    const auto second = screen_pixel(second_at.x(), second_at.y());
    const bool ok =
        first_at == second_at && is_pulse(first) && is_pulse(second) && first->r != second->r;
    if (!ok && first && second)
        std::printf("at %d,%d: %d %d %d then %d %d %d\n", first_at.x(), first_at.y(), first->r,
                    first->g, first->b, second->r, second->g, second->b);
    return ok;
}

std::uint64_t frames_during(ui::PreviewManager& m, std::chrono::milliseconds time) {
    const std::uint64_t before = m.frames_drawn();
    pump_for(time);
    return m.frames_drawn() - before;
}

TEST(PreviewDesktop, EmbeddedPreviewAndHoverPopup) {
    TestDesktop desktop({.monitors = 2});
    TempDir dir;
    ScopedEnv appdata("APPDATA", dir.path().string());
    std::filesystem::create_directories(custom_shader_dir_path());
    write_file(custom_shader_dir_path() / "pulse.glsl", PULSE);
    int argc = 1;
    char name[] = "preview_desktop_test";
    char* argv[] = {name, nullptr};
    QApplication toolkit(argc, argv);

    // An embedded preview in a scrolling page.
    QScrollArea page;
    page.setGeometry(20, 20, 260, 160);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* surface = new ui::PreviewSurface(QSize(160, 90));
    layout->addWidget(surface);
    layout->addSpacing(500);
    page.setWidget(content);
    page.show();
    // The page itself on screen (its light background right of the preview)
    // before the preview is judged; a window mapped while the desktop's
    // window manager is still settling may stay unmapped, so it is shown
    // again once.
    const auto page_on_screen = [&] {
        const QPoint at = page.mapToGlobal(QPoint(230, 60));
        const auto p = screen_pixel(at.x(), at.y());
        return p && p->r + p->g + p->b > 300;
    };
    if (!pump_until(page_on_screen, 3s)) {
        page.hide();
        pump_for(200ms);
        page.show();
    }
    ASSERT_TRUE(pump_until(page_on_screen, 5s));
    surface->manager().show("pulse");
    ASSERT_TRUE(pump_until([&] { return surface->manager().fade_alpha() == 255; }, 10s));
    EXPECT_TRUE(pump_until([&] { return animates_at(*surface, QPoint(80, 45)); }, 10s));

    // Scrolled out of sight it stops drawing (a frame under way may still end).
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    EXPECT_TRUE(pump_until([&] { return frames_during(surface->manager(), 300ms) == 0; }, 5s));
    page.verticalScrollBar()->setValue(0);
    EXPECT_GT(frames_during(surface->manager(), 500ms), 0u);
    page.showMinimized();
    ASSERT_TRUE(pump_until([&] { return page.isMinimized(); }, 5s));
    EXPECT_TRUE(pump_until([&] { return frames_during(surface->manager(), 300ms) == 0; }, 5s));
    page.showNormal();
    EXPECT_TRUE(pump_until(
        [&] {
            return surface->manager().frames_drawn() > 0 &&
                   frames_during(surface->manager(), 200ms) > 0;
        },
        5s));
    page.hide();

    // Hover popups beside buttons on the second monitor (640..1279).
    QWidget bar(nullptr, Qt::FramelessWindowHint);
    bar.setGeometry(640, 100, 640, 40);
    auto* middle_button = new QPushButton("Pulse", &bar);
    middle_button->setGeometry(100, 5, 80, 30);
    auto* edge_button = new QPushButton("Edge", &bar);
    edge_button->setGeometry(540, 5, 80, 30);
    bar.show();
    ASSERT_TRUE(pump_until(
        [&] { return bar.isVisible() && bar.geometry().topLeft() == QPoint(640, 100); }, 5s));

    struct Case {
        QPushButton* button;
        QPoint at;  // expected top-left of the popup
    };
    const Case cases[] = {
        // Level with the button's bottom, kept on the monitor.
        {middle_button, {640 + 100 + 80 + 10, std::max(100 + 5 + 30 - ui::HOVER_PREVIEW_HEIGHT, 0)}},
        {edge_button, {640 + 540 - 230, std::max(100 + 5 + 30 - ui::HOVER_PREVIEW_HEIGHT, 0)}},  // flips at the monitor's edge
    };
    ui::HoverPreview hover;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->text().toStdString());
        hover.show_beside(c.button, "pulse");
        ASSERT_TRUE(pump_until(
            [&] { return hover.isVisible() && hover.manager().fade_alpha() == 255; }, 10s));
        EXPECT_EQ(hover.geometry().topLeft(), c.at);
        EXPECT_TRUE(pump_until([&] { return animates_at(hover, QPoint(110, 65)); }, 5s));
        EXPECT_FALSE(hover.isActiveWindow());  // it takes no focus
        // Above other windows, and a utility window (no taskbar button).
        const std::string props = run("xprop -id " + std::to_string(hover.winId()) +
                                      " _NET_WM_STATE _NET_WM_WINDOW_TYPE");
        EXPECT_NE(props.find("_NET_WM_STATE_ABOVE"), std::string::npos) << props;
        EXPECT_NE(props.find("_NET_WM_WINDOW_TYPE_UTILITY"), std::string::npos) << props;
        hover.hide_preview();
        EXPECT_TRUE(pump_until([&] { return !hover.isVisible(); }, 5s));
        EXPECT_EQ(frames_during(hover.manager(), 300ms), 0u);
    }
}

}  // namespace
