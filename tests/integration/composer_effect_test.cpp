// A graph saved from the Create Own Shader page runs in a real overlay child
// on the test desktop, like any user effect.
#include <gtest/gtest.h>

#include <QApplication>

#include <chrono>
#include <filesystem>

#include "overlay/overlay_start_values.h"
#include "support/test_env.h"
#include "support/ui/window_fixture.h"
#include "support/x11/test_desktop.h"
#include "ui/pages/create_shader/create_shader_page.h"

namespace orbalune::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(ComposerEffect, ASavedGraphRunsInAnOverlay) {
    TestDesktop desktop(DesktopOptions{.monitors = 1});
    run("xsetroot -solid '#00ff00'");
    SettingsFixture f;
    auto page = f.page<ui::CreateShaderPage>();
    auto& doc = page->document();
    // A red colour straight into the output, so the overlay's picture is known.
    const std::string red = doc.add_node("color_const");
    doc.set_param(red, "value", std::string("#ff0000"));
    doc.connect_sockets({red, "out", "out1", "col"});
    f.dialogs.texts.push_back("Red Alert");
    page->_composer_save_as_effect();
    ASSERT_EQ(f.actions.messages.back(), "Saved: Red Alert");
    const Json list = f.settings().custom_shaders();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["filename"], "red_alert.glsl");

    OverlayStartValues v;
    v.monitor = {0, 0, 640, 360};
    v.mode = "red_alert";
    v.transition_ms = 0;
    v.fps = 30;
    Process child({overlay_executable().string(), OVERLAY_CHILD_SWITCH, start_values_to_json(v).dump()},
                  {"APPDATA=" + f.folder().string()}, f.folder() / "child.out");
    Rgb seen{};
    const bool red_on_screen = wait_until(
        [&] {
            seen = screen_pixel(320, 180).value_or(Rgb{-1, -1, -1});
            return seen.r > 230 && seen.g < 20 && seen.b < 20;
        },
        20s);
    EXPECT_TRUE(red_on_screen) << seen.r << "," << seen.g << "," << seen.b;
    EXPECT_TRUE(child.running());
    child.kill_now();
    child.wait(2s);
}

}  // namespace
}  // namespace orbalune::testing

int main(int argc, char** argv) {
    // The page is never shown: the toolkit needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
