// Shadertoy projects under a 3.3 core context: buffer feedback and order,
// Common, float targets, errors in a pass's own lines, and the generated
// textures' properties.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "effects/gl/multipass_renderer.h"
#include "effects/gl/offscreen_context.h"
#include "effects/shadertoy_export.h"

namespace orbalune {
namespace {

constexpr int W = 32, H = 16;

std::string pass(const std::string& name, const std::string& type, int output,
                 const std::string& code, const std::string& inputs) {
    return R"({"name":")" + name + R"(","type":")" + type + R"(","code":)" + nlohmann::json(code).dump() +
           R"(,"inputs":[)" + inputs + R"(],"outputs":[{"id":)" + std::to_string(output) +
           R"(,"channel":0}]})";
}

std::string buffer_input(int channel, int buffer) {
    return R"({"id":)" + std::to_string(257 + buffer) + R"(,"ctype":"buffer","channel":)" +
           std::to_string(channel) + R"(,"sampler":{"filter":"nearest","wrap":"clamp"}})";
}

ShadertoyProject project_of(const std::string& passes) {
    const ShadertoyRead read = read_shadertoy_export(R"({"Shader":{"info":{"name":"t"},"renderpass":[)" +
                                                     passes + "]}}");
    EXPECT_TRUE(read.project) << read.error;
    return read.project.value_or(ShadertoyProject{});
}

class MultipassRendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { context_ = std::make_unique<gl::OffscreenContext>(); }
    static void TearDownTestSuite() { context_.reset(); }
    void SetUp() override { ASSERT_TRUE(context_->ok()) << context_->error(); }

    static std::array<int, 4> pixel(const gl::RenderTarget& target, int x, int y) {
        const auto pixels = target.read_rgba();
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(target.width()) + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }
    static inline std::unique_ptr<gl::OffscreenContext> context_;
};

TEST_F(MultipassRendererTest, TwoBufferFeedbackAccumulatesBeyondOneInOrder) {
    // Written Image, B, A: drawn A, B, Image. A counts frames (values above
    // 1: float targets); B takes A of this frame and counts itself too; the
    // Image shows both scaled by Common's constant, and iFrame.
    const std::string passes =
        pass("Image", "image", 37,
             "void mainImage(out vec4 c, in vec2 p) {\n"
             "    vec4 b = texelFetch(iChannel1, ivec2(p), 0);\n"
             "    c = vec4(b.x / SCALE, b.y / SCALE, float(iFrame) / SCALE, 1.0);\n}\n",
             buffer_input(1, 1)) +
        "," +
        pass("Buf B", "buffer", 258,
             "void mainImage(out vec4 c, in vec2 p) {\n"
             "    c = vec4(texelFetch(iChannel0, ivec2(p), 0).x, texelFetch(iChannel3, ivec2(p), 0).y + 1.0, 0, 1);\n}\n",
             buffer_input(0, 0) + "," + buffer_input(3, 1)) +
        "," + pass("Common", "common", 0, "#define SCALE 100.0\n", "") + "," +
        pass("Buffer A", "buffer", 257,
             "void mainImage(out vec4 c, in vec2 p) {\n"
             "    c = texelFetch(iChannel2, ivec2(p), 0) + vec4(1.0);\n}\n",
             buffer_input(2, 0));
    const ShadertoyProject project = project_of(passes);
    auto built = gl::MultipassRenderer::build(project, {});
    ASSERT_TRUE(built.renderer) << built.error;
    gl::RenderTarget target(W, H);
    constexpr int FRAMES = 30;
    for (int i = 0; i < FRAMES; ++i) built.renderer->draw(target.framebuffer(), W, H, {});
    // After 30 frames A = 30, B.x = 30 (A of the same frame), B.y = 30; the
    // last frame's iFrame is 29.
    const auto got = pixel(target, W / 2, H / 2);
    EXPECT_NEAR(got[0], 77, 1);
    EXPECT_NEAR(got[1], 77, 1);
    EXPECT_NEAR(got[2], 74, 1);

    // A new size starts again from cleared buffers and frame 0.
    gl::RenderTarget larger(W * 2, H * 2);
    built.renderer->draw(larger.framebuffer(), W * 2, H * 2, {});
    const auto first = pixel(larger, W, H);
    EXPECT_NEAR(first[0], 3, 1);
    EXPECT_NEAR(first[2], 0, 1);
}

TEST_F(MultipassRendererTest, SelfReadsOnEveryChannelAndCyclesDrawWithoutErrors) {
    // A reads itself on all four channels and B; B reads A: A <- B <- A.
    const std::string sum =
        "void mainImage(out vec4 c, in vec2 p) {\n"
        "    c = (texture(iChannel0, p / iResolution.xy) + texture(iChannel1, p / iResolution.xy) +\n"
        "         texture(iChannel2, p / iResolution.xy) + texture(iChannel3, p / iResolution.xy)) * 0.25 + 0.01;\n}\n";
    const std::string passes =
        pass("Buffer A", "buffer", 257, sum,
             buffer_input(0, 0) + "," + buffer_input(1, 0) + "," + buffer_input(2, 0) + "," + buffer_input(3, 1)) +
        "," + pass("Buffer B", "buffer", 258, sum, buffer_input(0, 0) + "," + buffer_input(1, 0)) + "," +
        pass("Image", "image", 37, "void mainImage(out vec4 c, in vec2 p) { c = texture(iChannel0, p / iResolution.xy); }",
             buffer_input(0, 1));
    auto built = gl::MultipassRenderer::build(project_of(passes), {});
    ASSERT_TRUE(built.renderer) << built.error;
    gl::RenderTarget target(W, H);
    while (glGetError() != GL_NO_ERROR) {
    }
    for (int i = 0; i < 10; ++i) built.renderer->draw(target.framebuffer(), W, H, {});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(pixel(target, 4, 4)[0], 0);
    // A keeps two textures (it reads itself), B one (read before and after it is drawn).
    const size_t texel = built.renderer->buffer_format() == GL_RGBA32F ? 16 : 8;
    EXPECT_EQ(built.renderer->buffer_bytes(), 3 * texel * W * H);
}

TEST_F(MultipassRendererTest, CompileErrorsNameThePassAndItsOwnLine) {
    const std::string image = pass("Image", "image", 37,
                                   "void mainImage(out vec4 c, in vec2 p) { c = vec4(common_value()); }\n", "");
    const std::string common = pass("Common", "common", 0, "float common_value() { return 1.0; }\n", "");
    const std::string broken_buffer =
        pass("Buffer A", "buffer", 257, "// first\n// second\nvoid mainImage(out vec4 c, in vec2 p) { c = missing; }\n", "");
    auto built = gl::MultipassRenderer::build(project_of(image + "," + common + "," + broken_buffer), {});
    EXPECT_FALSE(built.renderer);
    EXPECT_EQ(built.error.rfind("Buffer A, line 3: ", 0), 0u) << built.error;

    const std::string broken_common = pass("Common", "common", 0, "\nfloat common_value() { return 1.0 }\n", "");
    built = gl::MultipassRenderer::build(project_of(image + "," + broken_common), {});
    EXPECT_FALSE(built.renderer);
    EXPECT_EQ(built.error.rfind("Common, line 2: ", 0), 0u) << built.error;
}

TEST_F(MultipassRendererTest, MissingPictureGetsAStandInAndANotice) {
    const std::string inputs = R"({"id":3,"src":"/media/a/photo.jpg","ctype":"texture","channel":0},)"
                               R"({"id":5,"ctype":"buffer","channel":1})";  // a buffer nobody writes
    const std::string image = pass("Image", "image", 37,
                                   "void mainImage(out vec4 c, in vec2 p) {\n"
                                   "    c = vec4(texture(iChannel0, vec2(0.5)).r > 0.0 ? 1.0 : 0.0,\n"
                                   "             texture(iChannel1, vec2(0.5)).r, iChannelResolution[0].x / 256.0, 1);\n}\n",
                                   inputs);
    auto built = gl::MultipassRenderer::build(project_of(image), {});
    ASSERT_TRUE(built.renderer) << built.error;
    ASSERT_EQ(built.notices.size(), 1u);
    EXPECT_EQ(built.notices[0], "missing texture photo.jpg (Image, channel 0): grey noise stands in");
    gl::RenderTarget target(W, H);
    built.renderer->draw(target.framebuffer(), W, H, {});
    const auto got = pixel(target, 3, 3);
    EXPECT_EQ(got[0], 255);
    EXPECT_EQ(got[1], 0);    // black for the buffer no pass writes
    EXPECT_EQ(got[2], 255);  // 256 wide
}

TEST(NoiseTextures, RgbaNoiseCarriesTheChannelOffsetAndIsRepeatable) {
    for (const NoisePreset preset : {NoisePreset::rgba_small, NoisePreset::rgba_medium}) {
        const gl::NoiseTexture t = gl::make_noise_texture(preset);
        ASSERT_EQ(t.channels, 4);
        const int n = t.width;
        const auto texel = [&](int x, int y, int c) {
            return t.texels[(static_cast<size_t>((y + n) % n) * n + (x + n) % n) * 4 + c];
        };
        int red_equals_blue = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                ASSERT_EQ(texel(x, y, 1), texel(x - 37, y - 17, 0)) << x << "," << y;
                ASSERT_EQ(texel(x, y, 3), texel(x - 37, y - 17, 2)) << x << "," << y;
                red_equals_blue += texel(x, y, 0) == texel(x, y, 2);
            }
        EXPECT_LT(red_equals_blue, n * n / 50);  // independent: ~1/256 agree
        EXPECT_EQ(gl::make_noise_texture(preset).texels, t.texels);
    }
    const auto quiet = gl::sound_texture(0, 0, 0, 0);
    const auto loud = gl::sound_texture(1, 0, 0, 1);
    EXPECT_EQ(quiet[10], 0);
    EXPECT_GT(loud[10], 200);   // bass at the low end of the spectrum
    EXPECT_LT(loud[400], 60);   // no treble
}

}  // namespace
}  // namespace orbalune
