// The Create Own Shader page on a test desktop: a saved graph runs in a real
// overlay child like any user effect, and the live preview follows the
// system's audio through a graph that wires the bass into a parameter.
#include <gtest/gtest.h>

#include <QApplication>

#include <chrono>
#include <filesystem>
#include <thread>

#include "overlay/overlay_start_values.h"
#include "platform/shared_block.h"
#include "stats/audio_capture.h"
#include "support/test_env.h"
#include "support/ui/window_fixture.h"
#include "support/x11/audio_streams.h"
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

// The application's side with the audio capture behind the preview's block.
class AudioActions : public RecordedActions {
public:
    AudioActions() : block(platform::SharedBlock::create(platform::unique_block_name("composer-audio"))),
                     capture(*block) {}
    const platform::SharedBlock* preview_audio_block() override {
        capture.start();
        return block.get();
    }
    std::unique_ptr<platform::SharedBlock> block;
    AudioCapture capture;
};

int centre_grey(ui::PreviewManager& manager) {
    const QImage frame = manager.frame();
    return frame.isNull() ? -1 : qGray(frame.pixel(frame.width() / 2, frame.height() / 2));
}

TEST(ComposerPreview, AudioBassWiredIntoABlendBrightensThePreview) {
    TestDesktop desktop(DesktopOptions{.monitors = 1, .audio = true});
    SettingsFixture f;
    AudioActions actions;
    const ui::Look look = ui::Look::from_settings("dark", "ice");
    ui::CreateShaderPage page(ui::PageContext{look, f.bridge(), f.dialogs, actions});
    auto& doc = page.document();
    // Black to white by the bass, straight into the output.
    const std::string blend = doc.add_node("blend");
    doc.set_param(blend, "colorA", std::string("#000000"));
    doc.set_param(blend, "colorB", std::string("#ffffff"));
    doc.set_param(blend, "amount", 0.0);
    doc.connect_sockets({"audio1", "bass", blend, "amount"});
    doc.connect_sockets({blend, "out", "out1", "col"});

    page.resize(1180, 1400);
    page.show();
    page.page_shown();
    ASSERT_TRUE(wait_until([&] {
        QApplication::processEvents();
        return page.preview() != nullptr;
    }, 5s));
    ui::PreviewManager& manager = page.preview()->manager();
    // Silence, once the meter records from the null sink: black.
    ASSERT_TRUE(wait_until([] { return recording_from("vsink.monitor"); }, 20s));
    ASSERT_TRUE(wait_until([&] {
        QApplication::processEvents();
        return manager.frames_drawn() >= 3 && centre_grey(manager) >= 0;
    }, 30s));
    const int silent = centre_grey(manager);
    EXPECT_LT(silent, 40);

    int code = 0;
    const fs::path tone = f.folder() / "tone.wav";
    run("sox -n -r 48000 -c 2 -b 16 " + tone.string() + " synth 6 sine 1000 vol 0.5 2>&1", &code);
    ASSERT_EQ(code, 0);
    Process play({"paplay", tone.string()});
    int loud = silent;
    EXPECT_TRUE(wait_until([&] {
        QApplication::processEvents();
        loud = centre_grey(manager);
        return loud > silent + 80;
    }, 15s)) << "silent " << silent << ", with the tone " << loud;

    page.page_hidden();
    EXPECT_EQ(page.preview(), nullptr);
    play.wait(20s);
    actions.capture.stop();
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
