// Previews draw through the windowing system's own OpenGL: on the test
// desktop with EGL made unavailable (no EGL vendor library to be found), the
// window-less EGL context cannot exist, so an animating preview proves that
// the context came from Qt (GLX here; WGL on Windows).
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>

#include "config/settings.h"
#include "effects/gl/offscreen_context.h"
#include "support/test_env.h"
#include "support/ui/pump.h"
#include "support/x11/test_desktop.h"
#include "ui/preview/preview_manager.h"

using namespace orbalune;
using namespace orbalune::testing;
using namespace std::chrono_literals;

namespace {

// Red follows the clock, green is fixed.
constexpr const char* PULSE =
    "#version 330 core\nuniform float iTime;\nout vec4 c;\n"
    "void main() { c = vec4(fract(iTime), 0.8, 0.0, 1.0); }\n";

TEST(PreviewContext, DrawsThroughTheWindowingSystemWithoutEgl) {
    // Before anything loads libEGL: its vendor list comes from here.
    ScopedEnv no_egl("__EGL_VENDOR_LIBRARY_DIRS", "/nonexistent");
    ScopedEnv no_egl_files("__EGL_VENDOR_LIBRARY_FILENAMES", std::nullopt);
    ScopedEnv glx("QT_XCB_GL_INTEGRATION", "xcb_glx");
    ScopedEnv platform("QT_QPA_PLATFORM", "xcb");
    TestDesktop desktop({.monitors = 1});
    TempDir dir;
    ScopedEnv appdata("APPDATA", dir.path().string());
    std::filesystem::create_directories(custom_shader_dir_path());
    write_file(custom_shader_dir_path() / "pulse.glsl", PULSE);
    {
        gl::OffscreenContext egl;
        ASSERT_FALSE(egl.ok()) << "EGL is still available; the test would prove nothing";
    }
    int argc = 1;
    char name[] = "preview_context_test";
    char* argv[] = {name, nullptr};
    QApplication toolkit(argc, argv);

    ui::PreviewManager preview(64, 36);
    preview.show("pulse");
    ASSERT_TRUE(pump_until([&] { return preview.frames_drawn() >= 3; }, 20s));
    EXPECT_EQ(preview.context_kind(), "windowing system");
    EXPECT_FALSE(preview.without_opengl());
    const QImage first = preview.frame();
    const auto drawn = preview.frames_drawn();
    pump_until([&] { return preview.frames_drawn() >= drawn + 2; }, 10s);
    const QImage second = preview.frame();
    const QColor a = first.pixelColor(32, 18), b = second.pixelColor(32, 18);
    EXPECT_NEAR(a.green(), 204, 3);
    EXPECT_LE(a.blue(), 2);
    EXPECT_NE(a.red(), b.red()) << "the picture does not follow the effect clock";
    preview.stop();
}

}  // namespace
