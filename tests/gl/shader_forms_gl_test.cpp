// Effect files of each form compiled the way a preview compiles them, under a
// 3.3 core context, judged by the pixels they draw.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "effects/gl/effect_program.h"
#include "effects/gl/offscreen_context.h"

namespace orbalune {
namespace {

constexpr int W = 10, H = 10;

class ShaderFormsGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() { context_ = std::make_unique<gl::OffscreenContext>(); }
    static void TearDownTestSuite() { context_.reset(); }
    void SetUp() override { ASSERT_TRUE(context_->ok()) << context_->error(); }

    // RGBA of pixel (x, y) after one frame.
    static std::array<int, 4> pixel(const gl::EffectProgram& program, const gl::EffectUniforms& u, int x, int y) {
        gl::RenderTarget target(W, H);
        target.bind();
        program.draw(W, H, u);
        const auto rgba = target.read_rgba();
        const size_t i = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }

    static std::unique_ptr<gl::OffscreenContext> context_;
};
std::unique_ptr<gl::OffscreenContext> ShaderFormsGl::context_;

TEST_F(ShaderFormsGl, ShadertoyFileSeesItsInputsAndDrawsOpaque) {
    // Red: the pixel's x across the picture; green: iResolution.z / 2;
    // blue: iFrame / 10; the alpha it writes is ignored.
    const auto program = gl::EffectProgram::from_file_text(
        "// pasted from a sharing site\n"
        "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
        "    vec2 uv = fragCoord / iResolution.xy;\n"
        "    fragColor = vec4(uv.x, iResolution.z * 0.5, float(iFrame) / 10.0 + iTimeDelta, 0.0);\n"
        "}\n");
    ASSERT_TRUE(program->ok()) << program->log();
    gl::EffectUniforms u;
    u.frame = 5;
    u.time_delta = 0.0f;
    const auto px = pixel(*program, u, 9, 0);
    EXPECT_NEAR(px[0], 242, 2);  // 9.5 / 10
    EXPECT_NEAR(px[1], 128, 2);
    EXPECT_NEAR(px[2], 128, 2);
    EXPECT_EQ(px[3], 255);
}

TEST_F(ShaderFormsGl, CompilerErrorsCountTheFilesOwnLines) {
    const auto program = gl::EffectProgram::from_file_text(
        "void mainImage(out vec4 c, in vec2 p) {\n"
        "    c = vec4(1.0);\n"
        "    c = undefined_name;\n"
        "}\n");
    ASSERT_FALSE(program->ok());
    EXPECT_NE(program->log().find("0:3("), std::string::npos) << program->log();
}

TEST_F(ShaderFormsGl, TheOtherFormsStillWorkAndChannelFilesAreRefused) {
    const auto main_form = gl::EffectProgram::from_file_text(
        "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n");
    ASSERT_TRUE(main_form->ok()) << main_form->log();
    EXPECT_EQ(pixel(*main_form, {}, 0, 0)[1], 255);

    const auto preview_form = gl::EffectProgram::from_file_text(
        "#version 330 core\n"
        "void mainImage(out vec4 c) { c = vec4(0.0, 0.0, iResolution.x / 10.0, 1.0); }\n"
        "void main() { mainImage(fragColor); }\n");
    ASSERT_TRUE(preview_form->ok()) << preview_form->log();
    EXPECT_EQ(pixel(*preview_form, {}, 0, 0)[2], 255);

    const auto channels = gl::EffectProgram::from_file_text(
        "void mainImage(out vec4 c, in vec2 p) { c = texture(iChannel0, p); }\n");
    EXPECT_FALSE(channels->ok());
    EXPECT_NE(channels->log().find("iChannel"), std::string::npos) << channels->log();
}

}  // namespace
}  // namespace orbalune
