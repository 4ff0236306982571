// The preview renderer under a 3.3 core context: both file forms, the effect
// clock across loads, palette and audio post pass, and failed loads.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "effects/gl/offscreen_context.h"
#include "effects/gl/shader_renderer.h"
#include "platform/shared_block.h"
#include "support/test_env.h"

namespace orbalune {
namespace {

constexpr int W = 64, H = 36;
using Rgba = std::array<int, 4>;

class ShaderRendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { context_ = std::make_unique<gl::OffscreenContext>(); }
    static void TearDownTestSuite() { context_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(context_->ok()) << context_->error();
        target_ = std::make_unique<gl::RenderTarget>(W, H);
        renderer_.output_framebuffer = target_->framebuffer();
        renderer_.init_gl();
    }
    void TearDown() override {
        renderer_.cleanup();
        target_.reset();
    }

    std::filesystem::path file(const std::string& name, const std::string& text) {
        const auto path = dir_.path() / name;
        testing::write_file(path, text);
        return path;
    }
    Rgba pixel(int x, int y) {
        const auto pixels = target_->read_rgba();
        const size_t at = (static_cast<size_t>(y) * W + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }
    static void expect_near(const Rgba& got, const Rgba& want, int tolerance = 2) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "channel " << i;
    }

    static inline std::unique_ptr<gl::OffscreenContext> context_;
    testing::TempDir dir_;
    std::unique_ptr<gl::RenderTarget> target_;
    gl::ShaderRenderer renderer_{W, H};
};

// Red encodes the effect time in quarter seconds, green a constant.
constexpr const char* CLOCK_SHADER =
    "#version 330 core\nuniform float iTime;\nout vec4 fragColor;\n"
    "void main() { fragColor = vec4(iTime / 4.0, 0.5, 0.0, 1.0); }\n";

TEST_F(ShaderRendererTest, BothFormsDrawTheirPicture) {
    struct Case {
        const char* name;
        std::string text;
        Rgba left, right;  // middle row, first and last column
    };
    const Case cases[] = {
        {"main form",
         "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(0.2, 0.6, 1.0, 1.0); }\n",
         {51, 153, 255},
         {51, 153, 255}},
        // Mentions of mainImage and a space before the parenthesis: still the
        // complete shader an overlay compiles.
        {"main form mentioning mainImage",
         "#version 330 core\n// ported from a mainImage sketch\nout vec4 c;\n"
         "void main () { c = vec4(1.0, 0.0, 0.0, 1.0); }\n",
         {255, 0, 0},
         {255, 0, 0}},
        // The preview's own form: its prelude declares fragColor, the vertex
        // stage gives fragCoord 0..1 across the picture.
        {"preview mainImage form",
         "#version 330 core\nin vec2 fragCoord;\nvoid mainImage(out vec4 o, vec2 p) { o = "
         "vec4(p.x, 0.0, 0.0, 1.0); }\n"
         "void main() { mainImage(fragColor, fragCoord); }\n",
         {2, 0, 0},
         {253, 0, 0}},
        {"Shadertoy form",
         "void mainImage(out vec4 o, in vec2 p) { o = vec4(0.0, p.x / iResolution.x, 0.0, 1.0); "
         "}\n",
         {0, 2, 0},
         {0, 253, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(renderer_.load_shader(file("effect.glsl", c.text)));
        renderer_.render(0.016);
        expect_near(pixel(0, H / 2), c.left, 3);
        expect_near(pixel(W - 1, H / 2), c.right, 3);
    }
}

TEST_F(ShaderRendererTest, EffectTimeCarriesOverLoadsAndFollowsSpeed) {
    ASSERT_TRUE(renderer_.load_shader(file("a.glsl", CLOCK_SHADER)));
    renderer_.render(0.5);
    renderer_.render(0.5);
    expect_near(pixel(1, 1), {64, 128, 0});
    // Another effect (and the same one again) continue the clock.
    ASSERT_TRUE(renderer_.load_shader(file("b.glsl", CLOCK_SHADER)));
    renderer_.render(1.0);
    EXPECT_DOUBLE_EQ(renderer_.time(), 2.0);
    expect_near(pixel(1, 1), {128, 128, 0});
    renderer_.speed = 0.0f;
    renderer_.render(1.0);
    EXPECT_DOUBLE_EQ(renderer_.time(), 2.0);
    renderer_.speed = 0.25f;
    renderer_.render(2.0);
    EXPECT_DOUBLE_EQ(renderer_.time(), 2.5);
}

TEST_F(ShaderRendererTest, PaletteRecordReachesTheEffect) {
    ASSERT_TRUE(renderer_.load_shader(
        file("p.glsl",
             "#version 330 core\nuniform vec3 uColor2;\nuniform float uPaletteMix;\n"
             "uniform float uBrightness;\nout vec4 c;\n"
             "void main() { c = vec4(uColor2 * uBrightness, uPaletteMix); }\n")));
    renderer_.render(0.016);
    expect_near(pixel(0, 0), {0, 0, 0});  // no record: black colours
    renderer_.palette = Json::parse(R"({"mix": 1.0, "color2": "#ff8000", "brightness": 0.5})");
    renderer_.render(0.016);
    expect_near(pixel(0, 0), {128, 64, 0});
    // A colour that cannot be read turns the mix off, not the frame.
    renderer_.palette = Json::parse(R"({"mix": 1.0, "color2": "orange"})");
    renderer_.render(0.016);
    EXPECT_NEAR(pixel(0, 0)[3], 0, 1);
}

TEST_F(ShaderRendererTest, ShadertoyExportDrawsItsPassesWithTheColourStage) {
    // Buffer A gains a quarter each frame; the Image shows it in grey.
    const std::string text =
        R"({"Shader":{"info":{"name":"grow"},"renderpass":[)"
        R"({"name":"Image","type":"image","code":"void mainImage(out vec4 c, in vec2 p) { c = vec4(texelFetch(iChannel0, ivec2(p), 0).xxx, 1.0); }",)"
        R"("inputs":[{"id":257,"ctype":"buffer","channel":0}],"outputs":[{"id":37,"channel":0}]},)"
        R"({"name":"Buffer A","type":"buffer","code":"void mainImage(out vec4 c, in vec2 p) { c = texelFetch(iChannel0, ivec2(p), 0) + 0.25; }",)"
        R"("inputs":[{"id":257,"ctype":"buffer","channel":0}],"outputs":[{"id":257,"channel":0}]}]}})";
    ASSERT_TRUE(renderer_.load_shader(file("grow.json", text)));
    EXPECT_TRUE(renderer_.has_program());
    renderer_.render(0.016);
    renderer_.render(0.016);
    expect_near(pixel(3, 3), {128, 128, 128});
    // Grading reaches the Image pass's result as for any effect.
    renderer_.palette = Json::parse(R"({"brightness": 0.5})");
    renderer_.render(0.016);
    expect_near(pixel(3, 3), {96, 96, 96});
    // A refused export keeps the effect drawn before and says why.
    EXPECT_FALSE(renderer_.load_shader(file("bad.json", R"({"Shader":{}})")));
    EXPECT_EQ(renderer_.last_error(), "not a Shadertoy export (no render passes)");
    renderer_.palette.reset();
    renderer_.render(0.016);
    expect_near(pixel(3, 3), {255, 255, 255});
    // A plain file afterwards replaces it.
    ASSERT_TRUE(renderer_.load_shader(file("a.glsl", CLOCK_SHADER)));
    renderer_.render(0.016);
    EXPECT_NEAR(pixel(1, 1)[1], 128, 2);
}

TEST_F(ShaderRendererTest, AudioZoomsThroughThePostPassAndSpeedsTheClock) {
    // A horizontal ramp: the zoom pulls the edges towards the centre.
    ASSERT_TRUE(renderer_.load_shader(
        file("ramp.glsl",
             "#version 330 core\nuniform vec2 iResolution;\nout vec4 c;\n"
             "void main() { c = vec4(gl_FragCoord.x / iResolution.x, 0.0, 0.0, 1.0); }\n")));
    auto block = platform::SharedBlock::create(platform::unique_block_name("preview-test"));
    ASSERT_NE(block, nullptr);
    block->write(0, 1.0f);  // bass
    block->write(3, 1.0f);  // volume
    renderer_.audio_data = block.get();

    renderer_.audio_react_strength = 0.001f;  // at the threshold: no post pass
    renderer_.render(0.1);
    const int plain_left = pixel(0, H / 2)[0];
    EXPECT_LE(plain_left, 4);
    EXPECT_NEAR(renderer_.time(), 0.1 * (1.0 + 1.9 * 0.001), 1e-6);

    renderer_.audio_react_strength = 2.0f;  // boost capped at 2.5, zoom at 0.22
    const double before = renderer_.time();
    renderer_.render(0.1);
    EXPECT_NEAR(renderer_.time() - before, 0.35, 1e-6);
    // The left edge samples 0.5 - 0.5 * (1 - 0.22) = 0.11 of the ramp (give or
    // take the shake of at most 0.02).
    EXPECT_NEAR(pixel(0, H / 2)[0], 0.11 * 255, 7);

    // Strength without an audio block: the post pass runs with no pulses.
    renderer_.audio_data = nullptr;
    renderer_.render(0.1);
    EXPECT_LE(pixel(0, H / 2)[0], 4);
}

TEST_F(ShaderRendererTest, FailedLoadsKeepTheProgramAndSayWhy) {
    ASSERT_TRUE(renderer_.load_shader(file("good.glsl", CLOCK_SHADER)));
    struct Case {
        std::string name, text, message;
    };
    const Case cases[] = {
        {"broken.glsl", "#version 330 core\nvoid main() { nonsense }\n",
         "Fragment shader compilation error: "},
        {"none.glsl", "float f() { return 1.0; }\n", "Unknown shader format in "},
        {"binary.glsl", std::string("void main() {}\0\x01\xff", 17), "Error loading shader "},
        {"empty.glsl", "", "Unknown shader format in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(renderer_.load_shader(file(c.name, c.text)));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_TRUE(renderer_.has_program());
    }
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(renderer_.load_shader(dir_.path() / "missing.glsl"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Error loading shader"),
              std::string::npos);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(
        renderer_.load_shader(file("big.glsl", "void main() {}\n//" + std::string(1 << 20, 'x'))));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Error loading shader"),
              std::string::npos);
}

}  // namespace
}  // namespace orbalune
