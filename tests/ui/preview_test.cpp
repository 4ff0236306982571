// Live previews under the offscreen platform with real OpenGL on their own
// threads: what each mode shows, the fades, reloading, the effect clock, and
// an embedded surface that stops drawing when it cannot be seen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "config/settings.h"
#include "support/test_env.h"
#include "ui/preview/hover_preview.h"
#include "ui/preview/preview_manager.h"
#include "ui/preview/preview_surface.h"

using namespace orbalune;
using namespace std::chrono_literals;

namespace {

// Handles the toolkit's events while `condition` is polled.
bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QTest::qWait(5);
    }
    return true;
}

void pump_for(std::chrono::milliseconds time) {
    QTest::qWait(static_cast<int>(time.count()));
}

constexpr const char* RED =
    "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0, 0.0, 0.0, 1.0); }\n";
constexpr const char* GREEN =
    "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(0.0, 1.0, 0.0, 1.0); }\n";

class PreviewTest : public ::testing::Test {
  protected:
    PreviewTest() : appdata_("APPDATA", dir_.path().string()) {
        shaders_ = custom_shader_dir_path();
        std::filesystem::create_directories(shaders_);
    }
    void write_effect(const std::string& id, const std::string& text) {
        orbalune::testing::write_file(shaders_ / (id + ".glsl"), text);
    }
    // The colour in the middle of the manager's picture once it is there.
    static bool shows(ui::PreviewManager& m, const QColor& colour) {
        return pump_until(
            [&] {
                const QImage f = m.frame();
                if (f.isNull()) return false;
                const QColor got = f.pixelColor(f.width() / 2, f.height() / 2);
                return std::abs(got.red() - colour.red()) <= 2 &&
                       std::abs(got.green() - colour.green()) <= 2 &&
                       std::abs(got.blue() - colour.blue()) <= 2;
            },
            5s);
    }
    // Frames drawn over `time` of waiting.
    static std::uint64_t frames_during(ui::PreviewManager& m, std::chrono::milliseconds time) {
        const std::uint64_t before = m.frames_drawn();
        pump_for(time);
        return m.frames_drawn() - before;
    }

    orbalune::testing::TempDir dir_;
    orbalune::testing::ScopedEnv appdata_;
    std::filesystem::path shaders_;
};

TEST(PreviewFades, StepsOfTheFadeInAndFadeOut) {
    std::vector<int> in{0};
    while (in.back() < 255) in.push_back(ui::fade_in_step(in.back()));
    EXPECT_EQ(in, (std::vector<int>{0, 51, 91, 123, 149, 170, 187, 200, 212, 224, 236, 248, 255}));
    std::vector<int> out{255};
    while (out.back() > 0) out.push_back(ui::fade_out_step(out.back()));
    EXPECT_EQ(out, (std::vector<int>{255, 210, 165, 120, 75, 30, 0}));
}

TEST_F(PreviewTest, EachModeShowsItsPicture) {
    write_effect("red_effect", RED);
    write_effect("broken_effect", "#version 330 core\nvoid main() { nonsense }\n");
    ui::PreviewManager m(48, 27);
    struct Case {
        std::string mode;
        QColor colour;
    };
    const Case cases[] = {
        {"red_effect", QColor(255, 0, 0)},
        {"static_color", QColor(10, 200, 30)},  // the colour given
        {"solid_black", Qt::black},
        {"custom_image", Qt::black},  // no picture in previews
        {"no_such_effect", Qt::black},
        // A file that does not compile after a good one: black, and the
        // preview keeps running.
        {"broken_effect", Qt::black},
        {"red_effect", QColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        m.show(c.mode, QColor(10, 200, 30));
        EXPECT_TRUE(shows(m, c.colour));
    }
}

TEST_F(PreviewTest, FadesInStepByStepAndOutUntilNothingIsDrawn) {
    ui::PreviewManager m(48, 27);
    std::vector<int> seen;
    QObject::connect(&m, &ui::PreviewManager::frame_ready, [&] {
        if (seen.empty() || seen.back() != m.fade_alpha()) seen.push_back(m.fade_alpha());
    });
    m.show("solid_black");
    ASSERT_TRUE(pump_until([&] { return !seen.empty() && seen.back() == 255; }, 5s));
    // Notices to a busy test thread are merged, so some steps may be
    // skipped; no other value may appear.
    const std::vector<int> steps{51, 91, 123, 149, 170, 187, 200, 212, 224, 236, 248, 255};
    EXPECT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::includes(steps.begin(), steps.end(), seen.begin(), seen.end()));

    seen.clear();
    m.hide();
    ASSERT_TRUE(pump_until([&] { return !seen.empty() && seen.back() == 0; }, 5s));
    const std::vector<int> out{210, 165, 120, 75, 30, 0};
    EXPECT_TRUE(std::includes(out.rbegin(), out.rend(), seen.rbegin(), seen.rend()));
    EXPECT_EQ(frames_during(m, 200ms), 0u);
    EXPECT_TRUE(m.running());

    // Shown again, it fades in from where it is.
    m.show("solid_black");
    EXPECT_TRUE(pump_until([&] { return m.fade_alpha() == 255; }, 5s));
    m.stop();
    EXPECT_EQ(frames_during(m, 100ms), 0u);
}

TEST_F(PreviewTest, ForceReloadCompilesTheSameIdAgainAndTheClockGoesOn) {
    write_effect("scratch", RED);
    ui::PreviewManager m(48, 27);
    m.show("scratch");
    ASSERT_TRUE(shows(m, QColor(255, 0, 0)));
    write_effect("scratch", GREEN);
    pump_for(150ms);
    EXPECT_TRUE(shows(m, QColor(255, 0, 0)));  // same id: not read again
    const double before = m.effect_time();
    EXPECT_GT(before, 0.0);
    m.force_reload();
    ASSERT_TRUE(shows(m, QColor(0, 255, 0)));
    EXPECT_GE(m.effect_time(), before);

    // Another effect continues the same clock.
    write_effect("other", RED);
    const double switched = m.effect_time();
    m.show("other");
    ASSERT_TRUE(shows(m, QColor(255, 0, 0)));
    EXPECT_GE(m.effect_time(), switched);
}

TEST_F(PreviewTest, EmbeddedSurfaceDrawsOnlyWhileItCanBeSeen) {
    write_effect("red_effect", RED);
    QScrollArea area;
    area.resize(200, 120);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* surface = new ui::PreviewSurface(QSize(64, 36));
    layout->addWidget(surface);
    layout->addSpacing(600);
    area.setWidget(content);
    area.show();
    surface->manager().show("red_effect");
    ASSERT_TRUE(shows(surface->manager(), QColor(255, 0, 0)));
    EXPECT_TRUE(pump_until([&] { return surface->manager().fade_alpha() == 255; }, 5s));
    const QImage grabbed = surface->grab().toImage();
    EXPECT_EQ(grabbed.pixelColor(32, 18).red(), 255);

    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    pump_for(100ms);
    EXPECT_FALSE(surface->on_screen());
    EXPECT_EQ(frames_during(surface->manager(), 200ms), 0u);

    area.verticalScrollBar()->setValue(0);
    EXPECT_GT(frames_during(surface->manager(), 300ms), 0u);

    area.hide();
    pump_for(100ms);
    EXPECT_EQ(frames_during(surface->manager(), 200ms), 0u);
    area.show();
    EXPECT_GT(frames_during(surface->manager(), 300ms), 0u);
}

TEST(HoverPlacement, BesideTheButtonOrLeftOfItAtTheScreensRightEdge) {
    struct Case {
        QRect button, screen;
        QPoint at;
    };
    const QRect one(0, 0, 1920, 1080), second(1920, 0, 1280, 1024), left(-1280, 0, 1280, 1024);
    const Case cases[] = {
        {{100, 200, 150, 40}, one, {260, 110}},      // bottom level with the button's
        {{1500, 300, 150, 40}, one, {1660, 210}},    // 1660 + 220 = 1880: fits
        {{1550, 300, 150, 40}, one, {1320, 210}},    // 1710 + 220 > 1920: flips
        {{1700, 10, 100, 30}, one, {1470, 0}},       // flips; not above the top
        {{2000, 100, 150, 40}, second, {2160, 10}},  // a second screen to the right
        {{3000, 100, 150, 40}, second, {2770, 10}},  // flips at that screen's edge
        {{-300, 50, 150, 40}, left, {-530, 0}},      // a screen left of the first
        {{-600, 50, 150, 40}, left, {-440, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::hover_preview_position(c.button, c.screen), c.at) << c.button.x();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
