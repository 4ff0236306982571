// Every built-in effect file, compiled unchanged with the overlay's vertex
// stage under a 3.3 core context: it links, draws a living picture, moves
// calmly, wraps its clock without a jump, and its colour footer acts on it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/catalogue.h"
#include "effects/gl/effect_program.h"
#include "effects/gl/offscreen_context.h"
#include "support/test_env.h"

namespace orbalune {
namespace {

constexpr int WIDTH = 96;
constexpr int HEIGHT = 54;
// The clock period every effect's phases repeat over.
constexpr float LOOP_SECONDS = 1200.0f;

using Picture = std::vector<float>;  // RGB 0..1, 3 floats per pixel

class EffectsTest : public ::testing::TestWithParam<std::string_view> {
protected:
    static void SetUpTestSuite() { context_ = std::make_unique<gl::OffscreenContext>(); }
    static void TearDownTestSuite() { context_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(context_->ok()) << context_->error();
        const std::string id(GetParam());
        const std::string text =
            testing::read_file(testing::source_dir() / "resources" / "shaders" / (id + ".glsl"));
        ASSERT_FALSE(text.empty()) << id;
        program_ = std::make_unique<gl::EffectProgram>(text);
        ASSERT_TRUE(program_->ok()) << program_->log();
    }

    Picture render(const gl::EffectUniforms& uniforms, int width = WIDTH, int height = HEIGHT) {
        gl::RenderTarget target(width, height);
        target.bind();
        program_->draw(width, height, uniforms);
        const std::vector<std::uint8_t> rgba = target.read_rgba();
        Picture picture;
        picture.reserve(rgba.size() / 4 * 3);
        for (size_t i = 0; i < rgba.size(); i += 4)
            for (size_t c = 0; c < 3; ++c) picture.push_back(rgba[i + c] / 255.0f);
        return picture;
    }

    static gl::EffectUniforms at(float time) {
        gl::EffectUniforms u;
        u.time = time;
        return u;
    }

    static float mean_luma(const Picture& p) {
        double sum = 0.0;
        for (size_t i = 0; i < p.size(); i += 3) sum += 0.299 * p[i] + 0.587 * p[i + 1] + 0.114 * p[i + 2];
        return static_cast<float>(sum / (p.size() / 3));
    }
    static float luma_spread(const Picture& p) {
        const float mean = mean_luma(p);
        double sum = 0.0;
        for (size_t i = 0; i < p.size(); i += 3) {
            const float l = 0.299f * p[i] + 0.587f * p[i + 1] + 0.114f * p[i + 2];
            sum += (l - mean) * (l - mean);
        }
        return static_cast<float>(std::sqrt(sum / (p.size() / 3)));
    }
    static float mean_difference(const Picture& a, const Picture& b) {
        double sum = 0.0;
        for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
        return static_cast<float>(sum / a.size());
    }
    // How much green stands out over red and blue, on average.
    static float greenness(const Picture& p) {
        double sum = 0.0;
        for (size_t i = 0; i < p.size(); i += 3) sum += p[i + 1] - std::max(p[i], p[i + 2]);
        return static_cast<float>(sum / (p.size() / 3));
    }

    static std::unique_ptr<gl::OffscreenContext> context_;
    std::unique_ptr<gl::EffectProgram> program_;
};

std::unique_ptr<gl::OffscreenContext> EffectsTest::context_;

TEST_P(EffectsTest, DrawsAPictureThatIsNotFlat) {
    const Picture picture = render(at(30.0f));
    EXPECT_GT(luma_spread(picture), 0.01f);
    EXPECT_GT(mean_luma(picture), 0.01f);
}

TEST_P(EffectsTest, MovesOverTimeButCalmlyFromFrameToFrame) {
    const Picture a = render(at(30.0f));
    EXPECT_GT(mean_difference(a, render(at(37.0f))), 0.002f);
    // One frame at 30 frames per second changes the picture only a little:
    // no strobing or racing.
    EXPECT_LT(mean_difference(a, render(at(30.0f + 1.0f / 30.0f))), 0.02f);
}

TEST_P(EffectsTest, ClockWrapsWithoutAJump) {
    // Across the wrap of the effect clock the picture changes no more than
    // between two ordinary frames.
    const float frame = 1.0f / 30.0f;
    const float across = mean_difference(render(at(LOOP_SECONDS - frame * 0.5f)),
                                         render(at(LOOP_SECONDS + frame * 0.5f)));
    const float ordinary = mean_difference(render(at(100.0f - frame * 0.5f)),
                                           render(at(100.0f + frame * 0.5f)));
    EXPECT_LT(across, ordinary + 0.004f);
}

TEST_P(EffectsTest, RendersAtExtremeAspectRatios) {
    for (auto [w, h] : {std::pair{192, 27}, std::pair{40, 90}}) {
        const Picture picture = render(at(30.0f), w, h);
        EXPECT_GT(luma_spread(picture), 0.005f) << w << "x" << h;
    }
}

TEST_P(EffectsTest, ColourFooterAppliesPaletteGradingAndAudio) {
    const gl::EffectUniforms plain = at(30.0f);
    const Picture base = render(plain);

    gl::EffectUniforms palette = plain;
    palette.palette_mix = 1.0f;
    palette.colors = {{{0.05f, 0.35f, 0.1f}, {0.1f, 0.7f, 0.2f}, {0.2f, 0.9f, 0.3f}, {0.4f, 1.0f, 0.5f}}};
    EXPECT_GT(greenness(render(palette)), greenness(base) + 0.02f) << "palette mix";

    gl::EffectUniforms hue = plain;
    hue.hue_shift = 0.5f;
    EXPECT_GT(mean_difference(render(hue), base), 0.01f) << "hue shift";

    gl::EffectUniforms dark = plain;
    dark.brightness = 0.3f;
    EXPECT_LT(mean_luma(render(dark)), mean_luma(base) * 0.5f) << "brightness";

    gl::EffectUniforms loud = plain;
    loud.audio_react_strength = 1.0f;
    loud.audio_bass = loud.audio_mid = loud.audio_treble = loud.audio_volume = 0.8f;
    EXPECT_GT(mean_luma(render(loud)), mean_luma(base) * 1.2f) << "audio reaction";
}

// Effects whose ground travels towards the viewer: no depth line may jump
// where the ground's noise repeats. That place passes the middle distance
// (the band of rows just under the horizon, where lines are a few pixels
// apart and move less than a pixel a frame) in the seconds before the clock
// wraps; there, pixel by pixel, no frame may step further than the frames of
// an ordinary moment do.
using TravellingGround = EffectsTest;
TEST_P(TravellingGround, NoDepthLineJumpsAsTheGroundRepeats) {
    constexpr int w = 320, h = 180, first_row = 84, last_row = 100;  // rows from the top
    const auto largest_step = [&](float start) {
        float largest = 0.0f;
        Picture previous = render(at(start), w, h);
        for (int i = 1; i <= 240; ++i) {
            const Picture next = render(at(start + i / 30.0f), w, h);
            for (size_t k = size_t(first_row * w * 3); k < size_t(last_row * w * 3); ++k)
                largest = std::max(largest, std::fabs(next[k] - previous[k]));
            previous = next;
        }
        return largest;
    };
    const float ordinary = largest_step(100.0f);
    EXPECT_LT(largest_step(LOOP_SECONDS - 16.0f), ordinary * 1.5f) << "ordinary " << ordinary;
}
INSTANTIATE_TEST_SUITE_P(BuiltIn, TravellingGround, ::testing::Values("linescape"),
                         [](const auto& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(BuiltIn, EffectsTest, ::testing::ValuesIn(SHADER_MODES),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace orbalune
