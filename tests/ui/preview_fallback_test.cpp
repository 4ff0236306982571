// A preview that finds no OpenGL 3.3 context anywhere (no windowing-system
// OpenGL under the offscreen platform without a display, no EGL vendor)
// shows the effect's thumbnail, or the plain modes' own colour, and the
// process goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "support/test_env.h"
#include "ui/preview/preview_manager.h"
#include "ui/thumbnails.h"

using namespace orbalune;
using namespace std::chrono_literals;

namespace {

bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QTest::qWait(5);
    }
    return true;
}

TEST(PreviewFallback, ShowsTheThumbnailWithoutOpenGl) {
    ui::PreviewManager preview(96, 54);
    preview.show("aurora_drift");
    ASSERT_TRUE(pump_until([&] { return preview.without_opengl(); }, 10s));
    EXPECT_EQ(preview.fade_alpha(), 255);
    EXPECT_EQ(preview.frame(), ui::effect_thumbnail("aurora_drift", QSize(96, 54)));
    EXPECT_EQ(preview.frames_drawn(), 0u);

    preview.show("static_color", QColor(10, 200, 30));
    EXPECT_EQ(preview.frame().pixelColor(48, 27), QColor(10, 200, 30));
    preview.hide();
    EXPECT_EQ(preview.fade_alpha(), 0);

    // A second preview in the same run falls back the same way.
    ui::PreviewManager other(32, 18);
    other.show("solid_black");
    ASSERT_TRUE(pump_until([&] { return other.without_opengl(); }, 10s));
    EXPECT_EQ(other.frame().pixelColor(16, 9), QColor(Qt::black));
}

}  // namespace

int main(int argc, char** argv) {
    // No display for the offscreen platform to take OpenGL from, and no EGL
    // vendor library for the window-less context.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DISPLAY");
    qputenv("__EGL_VENDOR_LIBRARY_DIRS", "/nonexistent");
    qunsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
