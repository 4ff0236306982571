#include <gtest/gtest.h>

#include <fstream>

#include "effects/shader_text.h"
#include "support/test_env.h"

namespace orbalune {
namespace {

TEST(OverlayShaderText, Utf8Check) {
    EXPECT_TRUE(is_utf8_text(""));
    EXPECT_TRUE(is_utf8_text("void main() {} // caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x88"));
    for (const std::string& bad : {std::string("a\0b", 3), std::string("\xff\xfe"),
                                  std::string("\xc3"),                // cut short
                                  std::string("\xc0\xaf"),            // overlong
                                  std::string("\xed\xa0\x80"),        // surrogate
                                  std::string("\xf4\x90\x80\x80")}) {  // past U+10FFFF
        EXPECT_FALSE(is_utf8_text(bad)) << ::testing::PrintToString(bad);
    }
}

TEST(OverlayShaderText, FileIsReadUnchangedOrRefusedWithAReason) {
    orbalune::testing::TempDir dir;
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
        return dir.path() / name;
    };
    const std::string source = "#version 330 core\r\nvoid main() {}\n";
    const ShaderText good = read_shader_text(write("good.glsl", source));
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.text, source);

    const ShaderText binary = read_shader_text(write("binary.glsl", std::string("\x7f" "ELF\0\0\x01", 7)));
    EXPECT_FALSE(binary.ok);
    EXPECT_EQ(binary.error, "shader file is not UTF-8 text");

    const ShaderText huge =
        read_shader_text(write("huge.glsl", std::string(MAX_SHADER_FILE_BYTES + 1, ' ')));
    EXPECT_FALSE(huge.ok);
    EXPECT_NE(huge.error.find("larger than"), std::string::npos);

    const ShaderText missing = read_shader_text(dir.path() / "missing.glsl");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
}

}  // namespace
}  // namespace orbalune
