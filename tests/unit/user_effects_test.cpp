#include "effects/user_effects.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/settings.h"
#include "effects/shader_lookup.h"
#include "support/test_env.h"

namespace orbalune {
namespace {
namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

TEST(UserEffectNames, TitleCaseAndIds) {
    const std::pair<const char*, const char*> names[] = {
        {"my_cool_fx2b.frag", "My Cool Fx2B"},
        {"HELLO_world.glsl", "Hello World"},
        {"fx2b.glsl", "Fx2B"},
        {"ember.v2.glsl", "Ember.V2"},
    };
    for (const auto& [file, expected] : names) EXPECT_EQ(title_case_name(file), expected) << file;
    EXPECT_EQ(custom_effect_id("ember_v2.glsl"), "ember_v2");
    EXPECT_EQ(custom_effect_id("ripples.frag"), "ripples");
    EXPECT_EQ(custom_effect_id("a.glsl.frag.glsl"), "a");
}

class UserEffectsTest : public ::testing::Test {
protected:
    testing::TempDir home;
    testing::ScopedEnv appdata{"APPDATA", home.path().string()};
    Settings settings;
    std::vector<std::string> messages;
    ShowMessage show = [this](const std::string& m) { messages.push_back(m); };
    fs::path source(const std::string& name, const std::string& text) {
        const fs::path p = home.path() / "picked" / name;
        write_file(p, text);
        return p;
    }
};

TEST_F(UserEffectsTest, ImportCopiesListsAndKeepsTimeStamp) {
    const fs::path src = source("my_cool_fx2b.frag", "#version 330 core\nvoid main() {}\n");
    // Whole seconds: every file system keeps those exactly.
    const auto stamp = std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::now() -
                                                               std::chrono::hours(48));
    fs::last_write_time(src, stamp);

    EXPECT_EQ(import_shader(settings, src, show), ImportResult::imported);
    const fs::path copy = settings.custom_shader_dir() / "my_cool_fx2b.frag";
    EXPECT_EQ(read_file(copy), read_file(src));
    EXPECT_EQ(fs::last_write_time(copy), stamp);
    EXPECT_EQ(messages, std::vector<std::string>{"Imported: My Cool Fx2B"});
    const Json expected = Json::array({{{"name", "My Cool Fx2B"}, {"filename", "my_cool_fx2b.frag"}}});
    EXPECT_EQ(settings.custom_shaders(), expected);
    // The list reached the file, not only memory.
    Settings reloaded;
    EXPECT_EQ(reloaded.custom_shaders(), expected);
}

TEST_F(UserEffectsTest, RejectedFilesLeaveNothingBehind) {
    struct Case {
        std::string name, text, message;
        ImportResult result;
    };
    const Case cases[] = {
        {"empty.glsl", "", "Invalid shader: no main function", ImportResult::no_main},
        {"nomain.glsl", "void start() {}", "Invalid shader: no main function", ImportResult::no_main},
        {"binary.frag", std::string("\x89PNG\r\n\x1a\n\xff\xfe main", 16), "Failed to read shader file",
         ImportResult::unreadable},
        // Well-formed UTF-8 apart from a NUL: the overlay would refuse to compile it.
        {"with_zero.glsl", std::string("void main() {}\0", 15), "Failed to read shader file",
         ImportResult::unreadable},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(import_shader(settings, source(c.name, c.text), show), c.result) << c.name;
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.name;
        EXPECT_FALSE(fs::exists(settings.custom_shader_dir() / c.name)) << c.name;
    }
    EXPECT_TRUE(settings.custom_shaders().empty());
    // A comment that mentions main passes: no compilation at import.
    EXPECT_EQ(import_shader(settings, source("c.glsl", "// main\n"), show), ImportResult::imported);
}

TEST_F(UserEffectsTest, MissingFileOrOddNamesChangeNothing) {
    EXPECT_EQ(import_shader(settings, home.path() / "nope.glsl", show), ImportResult::copy_failed);
    EXPECT_EQ(import_shader(settings, home.path() / "..", show), ImportResult::copy_failed);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(settings.custom_shaders().empty());
}

TEST_F(UserEffectsTest, DeleteRemovesEveryRowOfTheFileAndTheFile) {
    const fs::path src = source("ripples.frag", "void main() {}");
    import_shader(settings, src, show);
    import_shader(settings, src, show);  // same name again: a second row, one file
    ASSERT_EQ(settings.custom_shaders().size(), 2u);
    delete_shader(settings, "ripples.frag");
    EXPECT_TRUE(settings.custom_shaders().empty());
    EXPECT_FALSE(fs::exists(settings.custom_shader_dir() / "ripples.frag"));
    delete_shader(settings, "ripples.frag");  // already gone: no error

    // A hand-edited entry naming a path outside the folder never deletes it.
    const fs::path outside = home.path() / "keep.glsl";
    write_file(outside, "main");
    settings.append_custom_shader(Json{{"name", "X"}, {"filename", "../keep.glsl"}});
    delete_shader(settings, "../keep.glsl");
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(settings.custom_shaders().empty());
}

TEST_F(UserEffectsTest, LookupOrderAcrossFoldersAndExtensions) {
    const fs::path resources = home.path() / "res";
    const fs::path user = settings.custom_shader_dir();
    const fs::path cwd = home.path() / "cwd";
    fs::create_directories(cwd);
    const fs::path old_cwd = fs::current_path();
    fs::current_path(cwd);

    EXPECT_EQ(get_shader_path("ripples", resources, user), std::nullopt);
    write_file(user / "ripples.json", "{}");
    EXPECT_EQ(get_shader_path("ripples", resources, user), user / "ripples.json");
    write_file(user / "ripples.frag", "main");
    EXPECT_EQ(get_shader_path("ripples", resources, user), user / "ripples.frag");
    write_file(user / "ripples.glsl", "main");
    EXPECT_EQ(get_shader_path("ripples", resources, user), user / "ripples.glsl");
    write_file(cwd / "shaders" / "ripples.frag", "main");
    EXPECT_EQ(get_shader_path("ripples", resources, user), fs::current_path() / "shaders" / "ripples.frag");
    write_file(resources / "shaders" / "ripples.frag", "main");
    EXPECT_EQ(get_shader_path("ripples", resources, user), resources / "shaders" / "ripples.frag");
    // Nothing is cached: a removed file is no longer found.
    fs::remove(resources / "shaders" / "ripples.frag");
    EXPECT_EQ(get_shader_path("ripples", resources, user), fs::current_path() / "shaders" / "ripples.frag");
    fs::current_path(old_cwd);
}

TEST_F(UserEffectsTest, ShadertoyExportIsNamedByItsOwnNameAndKeepsItsAuthor) {
    const std::string image =
        R"({"name":"Image","type":"image","code":"void mainImage(out vec4 c, in vec2 p) { c = vec4(1); }",)"
        R"("inputs":[],"outputs":[{"id":37,"channel":0}]})";
    const fs::path src = source("4dXabc.json", R"({"Shader":{"info":{"id":"4dXabc","name":"Calm water: v2",)"
                                               R"("username":"someone"},"renderpass":[)" + image + "]}}");
    EXPECT_EQ(import_shader(settings, src, show), ImportResult::imported);
    EXPECT_EQ(read_file(settings.custom_shader_dir() / "calm_water_v2.json"), read_file(src));
    EXPECT_EQ(custom_effect_id("calm_water_v2.json"), "calm_water_v2");
    const Json expected = Json::array(
        {{{"name", "Calm Water V2"}, {"filename", "calm_water_v2.json"}, {"author", "someone"}}});
    EXPECT_EQ(settings.custom_shaders(), expected);
    // Imported again: still one row.
    EXPECT_EQ(import_shader(settings, src, show), ImportResult::imported);
    EXPECT_EQ(settings.custom_shaders(), expected);

    // Not an export, or an input nothing can serve: nothing copied, nothing listed.
    const fs::path other = source("other.json", R"({"renderpass":"no"})");
    const fs::path webcam = source(
        "cam.json", R"([{"info":{"name":"cam"},"renderpass":[{"name":"Image","type":"image","code":"x",)"
                    R"("inputs":[{"id":"a","type":"webcam","channel":0}],"outputs":[]}]}])");
    messages.clear();
    EXPECT_EQ(import_shader(settings, other, show), ImportResult::not_an_export);
    EXPECT_EQ(import_shader(settings, webcam, show), ImportResult::not_an_export);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Not imported: not a Shadertoy export (no render passes)",
                            "Not imported: uses a webcam input (Image, channel 0), which Orbalune cannot provide"}));
    EXPECT_FALSE(fs::exists(settings.custom_shader_dir() / "other.json"));
    EXPECT_FALSE(fs::exists(settings.custom_shader_dir() / "cam.json"));
    EXPECT_EQ(settings.custom_shaders(), expected);
}

}  // namespace
}  // namespace orbalune
