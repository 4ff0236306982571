// The committed built-in shader files are exactly what the generator makes
// from their sources, and each one keeps the shader file contract.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "effects/catalogue.h"
#include "effects/effect_source.h"
#include "effects/shader_contract.h"
#include "support/test_env.h"

namespace orbalune {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::source_dir;

fs::path shader_dir() { return source_dir() / "resources" / "shaders"; }

TEST(EffectSource, SplitsDescriptionHelpersAndMain) {
    const EffectSource source = parse_effect_source(
        "// Slow waves.\nfloat f(float x) { return x; }\n//@main\n    vec3 col = vec3(f(0.5));\n");
    EXPECT_EQ(source.description, "Slow waves.");
    EXPECT_EQ(source.helpers, "float f(float x) { return x; }\n");
    EXPECT_EQ(source.main_body, "    vec3 col = vec3(f(0.5));\n");
}

TEST(EffectSource, RejectsSourceWithoutDescriptionOrMarker) {
    std::string error;
    parse_effect_source("float x;\n//@main\n", &error);
    EXPECT_FALSE(error.empty());
    parse_effect_source("// A description.\nvec3 col = vec3(0.0);\n", &error);
    EXPECT_FALSE(error.empty());
}

TEST(EffectSource, AssemblesContractTextsAroundTheEffect) {
    const std::string text =
        assemble_effect("aurora_drift", "// Test.\n//@main\n    vec3 col = vec3(1.0);\n", "// lib\n");
    EXPECT_EQ(text.rfind("// ", 0), 0u);
    EXPECT_NE(text.find("\"Aurora Drift\""), std::string::npos);
    const size_t version = text.find(SHADER_VERSION_LINE);
    const size_t uniforms = text.find(STANDARD_UNIFORMS_GLSL);
    const size_t hsv = text.find(HSV_FUNCTIONS_GLSL);
    const size_t lib = text.find("// lib\n");
    const size_t body = text.find("    vec3 col = vec3(1.0);\n");
    const size_t footer = text.find(COLOR_FOOTER_GLSL);
    ASSERT_NE(footer, std::string::npos);
    EXPECT_TRUE(version < uniforms && uniforms < hsv && hsv < lib && lib < body && body < footer);
    EXPECT_EQ(text.substr(footer + COLOR_FOOTER_GLSL.size()), "    fragColor = vec4(col, 1.0);\n}\n");
}

// Every file equals the generator's output for its source, so the files and
// the sources cannot drift apart.
TEST(EffectFiles, MatchTheGeneratorOutput) {
    const std::string library = read_file(shader_dir() / "src" / "common.glsl");
    ASSERT_FALSE(library.empty());
    for (const auto& effect : EFFECT_CATALOGUE) {
        const std::string id(effect.id);
        SCOPED_TRACE(id);
        const std::string body = read_file(shader_dir() / "src" / (id + ".body.glsl"));
        std::string error;
        parse_effect_source(body, &error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(read_file(shader_dir() / (id + ".glsl")), assemble_effect(id, body, library))
            << "run tools/gen_effects to regenerate " << id << ".glsl";
    }
}

TEST(EffectFiles, KeepTheShaderFileContract) {
    const std::set<std::string> standard(STANDARD_UNIFORM_NAMES.begin(),
                                         STANDARD_UNIFORM_NAMES.end());
    const std::regex uniform_line(R"(^\s*uniform\s+(\w+)\s+(\w+)\s*;)");
    const std::regex out_line(R"(^\s*(layout\s*\([^)]*\)\s*)?out\s+(\w+)\s+(\w+)\s*;)");
    for (const auto& effect : EFFECT_CATALOGUE) {
        const std::string id(effect.id);
        SCOPED_TRACE(id);
        const std::string text = read_file(shader_dir() / (id + ".glsl"));
        ASSERT_FALSE(text.empty());
        // The first line that is not a comment is the version line.
        size_t pos = 0;
        while (text.compare(pos, 2, "//") == 0) pos = text.find('\n', pos) + 1;
        EXPECT_EQ(text.compare(pos, SHADER_VERSION_LINE.size(), SHADER_VERSION_LINE), 0);
        EXPECT_EQ(text.find("mainImage"), std::string::npos);
        EXPECT_NE(text.find("void main()"), std::string::npos);
        EXPECT_NE(text.find(HSV_FUNCTIONS_GLSL), std::string::npos);
        const std::string ending = std::string(COLOR_FOOTER_GLSL) + "    fragColor = vec4(col, 1.0);\n}\n";
        EXPECT_TRUE(text.size() >= ending.size() &&
                    text.compare(text.size() - ending.size(), ending.size(), ending) == 0);
        int outputs = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, uniform_line)) {
                EXPECT_TRUE(standard.count(m[2].str())) << "not a standard uniform: " << line;
                const std::string type = m[1].str();
                const std::string name = m[2].str();
                const std::string expected = name == "iResolution" ? "vec2"
                                             : name.rfind("uColor", 0) == 0 ? "vec3"
                                                                             : "float";
                EXPECT_EQ(type, expected) << line;
            }
            if (std::regex_search(line, m, out_line)) {
                ++outputs;
                EXPECT_EQ(m[2].str(), "vec4") << line;
            }
        }
        EXPECT_EQ(outputs, 1);
    }
}

// The catalogue, the shader files, their sources and the thumbnails name the
// same 50 effects.
TEST(EffectFiles, CatalogueFilesSourcesAndThumbnailsAgree) {
    std::set<std::string> ids;
    for (const auto& effect : EFFECT_CATALOGUE) ids.insert(std::string(effect.id));
    auto stems = [](const fs::path& dir, const std::string& suffix) {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.insert(name.substr(0, name.size() - suffix.size()));
        }
        return found;
    };
    std::set<std::string> sources = stems(shader_dir() / "src", ".body.glsl");
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_EQ(stems(shader_dir(), ".glsl"), ids);
    EXPECT_EQ(sources, ids);
    EXPECT_EQ(stems(source_dir() / "resources" / "assets" / "previews", ".png"), ids);
}

}  // namespace
}  // namespace orbalune
