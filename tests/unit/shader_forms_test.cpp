// Effect shader files by form: which text reaches the driver for an overlay
// and for a preview.
#include <gtest/gtest.h>

#include "effects/shader_forms.h"

namespace orbalune {
namespace {

constexpr const char* MAIN_FORM =
    "#version 330 core\nuniform vec2 iResolution;\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n";
constexpr const char* SHADERTOY =
    "#version 300 es\n"
    "// a comment that says void main() does not count\n"
    "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
    "    fragColor = vec4(fragCoord / iResolution.xy, 0.5, 1.0);\n"
    "}\n";
constexpr const char* PREVIEW_FORM =
    "out vec4 unused;\nvoid mainImage() {}\nvoid main() { fragColor = vec4(iTime); }\n";

TEST(ShaderForms, Classification) {
    struct Case {
        const char* text;
        ShaderForm form;
    };
    const Case cases[] = {
        {MAIN_FORM, ShaderForm::main_form},
        {SHADERTOY, ShaderForm::shadertoy},
        {"void mainImage (out vec4 c, in vec2 p) { c = vec4(1.0); }", ShaderForm::shadertoy},
        {"/* void main() */ void mainImage(out vec4 c, in vec2 p) {}", ShaderForm::shadertoy},
        {PREVIEW_FORM, ShaderForm::preview_main_image},
        // Mentions of mainImage that define nothing (a comment, a composer
        // label) leave a complete shader in the main form.
        {"#version 330 core\n// not mainImage\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n",
         ShaderForm::main_form},
        {"// \"my mainImage look\" -- generated\n/* void mainImage() */\nvoid main() {}\n",
         ShaderForm::main_form},
        // A space before the parenthesis is the same main function.
        {"void main () {}", ShaderForm::main_form},
        {"// void main() {}\n", ShaderForm::unknown},
        {"", ShaderForm::unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(classify_shader(c.text), c.form) << c.text;
}

TEST(ShaderForms, ShadertoyFileGetsPreludeAndMainWithItsLineNumbersKept) {
    for (const auto& prepared : {prepare_overlay_shader(SHADERTOY), prepare_preview_shader(SHADERTOY)}) {
        ASSERT_TRUE(prepared.ok) << prepared.error;
        EXPECT_EQ(prepared.form, ShaderForm::shadertoy);
        EXPECT_EQ(prepared.resolution_components, 3);
        const std::string& t = prepared.text;
        EXPECT_EQ(t.rfind(std::string(SHADERTOY_PRELUDE) + "#line 1\n", 0), 0u) << t;
        for (const char* input : {"uniform vec3 iResolution;", "uniform float iTime;", "uniform float iTimeDelta;",
                                  "uniform int iFrame;", "uniform vec4 iMouse;"})
            EXPECT_NE(t.find(input), std::string::npos) << input;
        // The file's own version line is gone, its line kept blank.
        EXPECT_EQ(t.find("#version 300 es"), std::string::npos);
        EXPECT_NE(t.find("#line 1\n\n// a comment"), std::string::npos) << t;
        EXPECT_NE(t.find("mainImage(color, gl_FragCoord.xy);"), std::string::npos);
        EXPECT_EQ(t.find("#version"), 0u);
        EXPECT_EQ(t.find("#version", 1), std::string::npos);
    }
}

TEST(ShaderForms, OtherFormsAndRefusals) {
    // Overlays compile every other text unchanged, as before.
    for (const char* text : {MAIN_FORM, PREVIEW_FORM, "garbage"}) {
        const PreparedShader p = prepare_overlay_shader(text);
        EXPECT_TRUE(p.ok);
        EXPECT_EQ(p.text, text);
        EXPECT_EQ(p.resolution_components, 2);
    }
    const PreparedShader main_preview = prepare_preview_shader(MAIN_FORM);
    EXPECT_TRUE(main_preview.ok);
    EXPECT_EQ(main_preview.text, MAIN_FORM);
    const PreparedShader old_form = prepare_preview_shader("#version 330 core\n" + std::string(PREVIEW_FORM));
    ASSERT_TRUE(old_form.ok);
    EXPECT_EQ(old_form.text, "\n#version 330 core\nuniform vec2 iResolution;\nuniform float iTime;\n"
                             "uniform vec4 iMouse;\n\nout vec4 fragColor;\n\n" + std::string(PREVIEW_FORM) + "\n");
    // What an overlay compiles unchanged, a preview compiles unchanged too.
    for (const char* text : {"void main () {}", "// mainImage\nvoid main() {}"}) {
        const PreparedShader p = prepare_preview_shader(text);
        EXPECT_TRUE(p.ok) << text;
        EXPECT_EQ(p.text, text);
    }
    EXPECT_FALSE(prepare_preview_shader("// void main() {}").ok);

    // Textures nobody provides: refused with a message that says so.
    for (const char* text :
         {"void mainImage(out vec4 c, in vec2 p) { c = texture(iChannel0, p / iResolution.xy); }",
          "void mainImage(out vec4 c, in vec2 p) { c = vec4(iChannelResolution[0], 1.0); }"}) {
        for (const auto& p : {prepare_overlay_shader(text), prepare_preview_shader(text)}) {
            EXPECT_FALSE(p.ok);
            EXPECT_NE(p.error.find("iChannel"), std::string::npos) << p.error;
        }
    }
}

}  // namespace
}  // namespace orbalune
