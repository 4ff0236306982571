#include "effects/shadertoy_export.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orbalune {
namespace {

const std::string IMAGE_CODE = "void mainImage(out vec4 c, in vec2 p) { c = vec4(1.0); }";

std::string image_pass(const std::string& inputs = "", const std::string& outputs = R"([{"id":37,"channel":0}])") {
    return R"({"name":"Image","type":"image","code":")" + IMAGE_CODE + R"(","inputs":[)" + inputs +
           R"(],"outputs":)" + outputs + "}";
}

// Buffer `letter` (A..D) as the API writes it, with the given inputs.
std::string api_buffer(char letter, const std::string& inputs = "") {
    return R"({"name":"Buffer )" + std::string(1, letter) + R"(","type":"buffer","code":"// )" +
           std::string(1, letter) + R"(","inputs":[)" + inputs + R"(],"outputs":[{"id":)" +
           std::to_string(257 + (letter - 'A')) + R"(,"channel":0}]})";
}

std::string api_buffer_input(int channel, int buffer) {
    return R"({"id":)" + std::to_string(257 + buffer) + R"(,"src":"/media/previz/buffer0)" +
           std::to_string(buffer) + R"(.png","ctype":"buffer","channel":)" + std::to_string(channel) +
           R"(,"sampler":{"filter":"linear","wrap":"clamp","vflip":"true"}})";
}

std::string api_form(const std::string& passes) {
    return R"({"Shader":{"ver":"0.1","info":{"id":"abc","name":"calm water","username":"someone"},"renderpass":[)" +
           passes + "]}}";
}

TEST(ShadertoyExport, FormsAllGiveTheSameProject) {
    const std::string texture =
        R"("sampler":{"filter":"nearest","wrap":"repeat","vflip":false},"published":1)";
    struct Case {
        const char* form;
        std::string text;
        std::string author;
    };
    const std::string site_inputs =
        R"({"id":"4dXGR8","filepath":"\/media\/previz\/buffer00.png","type":"buffer","channel":0,)" + texture + "}";
    const std::string site_buffer =
        R"({"name":"Buf A","type":"buffer","code":"// A","inputs":[)" + site_inputs +
        R"(],"outputs":[{"id":"4dXGR8","channel":"0"}]})";
    const std::string site_image = image_pass(site_inputs, R"([{"id":"4dfGRr","channel":0}])");
    const std::string info = R"("info":{"id":"abc","name":"calm water","username":"someone","published":1})";
    const Case cases[] = {
        {"API", api_form(image_pass(api_buffer_input(0, 0)) + "," + api_buffer('A', api_buffer_input(0, 0))),
         "someone"},
        {"site export", R"([{"ver":"0.1",)" + info + R"(,"renderpass":[)" + site_image + "," + site_buffer + "]}]",
         "someone"},
        {"bare object", R"({"ver":"0.1",)" + info + R"(,"renderpass":[)" + site_buffer + "," + site_image + "]}",
         "someone"},
        {"profile element",
         R"({"ver":"0.1","info":{"id":"abc","name":"calm water","published":"Public"},"renderpass":[)" +
             site_image + "," + site_buffer + "]}",
         ""},
        {"profile file",
         R"({"userName":"maker","numShaders":1,"shaders":[{"ver":"0.1","info":{"id":"abc","name":"calm water"},"renderpass":[)" +
             site_image + "," + site_buffer + "]}]}",
         "maker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const ShadertoyRead read = read_shadertoy_export(c.text);
        ASSERT_TRUE(read.project) << read.error;
        const ShadertoyProject& p = *read.project;
        EXPECT_EQ(p.name, "calm water");
        EXPECT_EQ(p.author, c.author);
        ASSERT_EQ(p.passes.size(), 2u);
        EXPECT_EQ(p.passes[0].buffer, 0);
        EXPECT_EQ(p.passes[0].code, "// A");
        EXPECT_EQ(p.passes[1].buffer, -1);
        for (const ShadertoyPass& pass : p.passes) {
            EXPECT_EQ(pass.channels[0].kind, ChannelKind::buffer);
            EXPECT_EQ(pass.channels[0].buffer, 0);
            EXPECT_EQ(pass.channels[1].kind, ChannelKind::none);
        }
    }
}

TEST(ShadertoyExport, PassesInDrawingOrderWithCommonAndFeedback) {
    // Written D, Image, B, Common, A: drawn A, B, D, Image.
    const std::string text = api_form(
        api_buffer('D', api_buffer_input(0, 3) + "," + api_buffer_input(1, 2)) + "," +
        image_pass(api_buffer_input(0, 3)) + "," + api_buffer('B', api_buffer_input(2, 0)) + "," +
        R"({"name":"Common","type":"common","code":"float shared_value() { return 1.0; }","inputs":[],"outputs":[]},)" +
        api_buffer('A', api_buffer_input(0, 1)));
    const ShadertoyRead read = read_shadertoy_export(text);
    ASSERT_TRUE(read.project) << read.error;
    const ShadertoyProject& p = *read.project;
    ASSERT_EQ(p.passes.size(), 4u);
    EXPECT_EQ(p.passes[0].buffer, 0);
    EXPECT_EQ(p.passes[1].buffer, 1);
    EXPECT_EQ(p.passes[2].buffer, 3);
    EXPECT_EQ(p.image().buffer, -1);
    EXPECT_EQ(p.common, "float shared_value() { return 1.0; }");
    EXPECT_EQ(p.passes[2].channels[0].buffer, 3);  // D reads itself
    // D's channel 1 names Buffer C, which no pass writes: black.
    EXPECT_EQ(p.passes[2].channels[1].kind, ChannelKind::none);
    EXPECT_EQ(p.passes[1].channels[2].buffer, 0);
}

TEST(ShadertoyExport, InputKindsAndSamplers) {
    const auto texture = [](int channel, const std::string& kind, const std::string& file,
                            const std::string& sampler) {
        return R"({"id":17,"src":"/media/a/)" + file + R"(","ctype":")" + kind + R"(","channel":)" +
               std::to_string(channel) + R"(,"sampler":)" + sampler + "}";
    };
    const std::string inputs =
        texture(0, "texture", "0c7bf5fe9462d5bffbd11126e82908e39be3ce56220d900f633d58fb432e56f5.png",
                R"({"filter":"mipmap","wrap":"repeat","vflip":"false"})") +
        "," + texture(1, "texture", "52d2a8f514c4fd2d9866587f4d7b2a5bfa1a11a0e772077d7682deb8b3b517e5.jpg",
                      R"({"filter":"nearest","wrap":"clamp","vflip":true})") +
        "," + texture(2, "volume", "27012b4eadd0c3ce12498b867058e4f717ce79e10a99568cca461682d84a4b04.bin",
                      R"({"filter":"linear"})") +
        "," + R"({"id":33,"src":"/presets/tex00.jpg","ctype":"keyboard","channel":3})";
    const ShadertoyRead read = read_shadertoy_export(api_form(image_pass(inputs)));
    ASSERT_TRUE(read.project) << read.error;
    const auto& ch = read.project->image().channels;
    EXPECT_EQ(ch[0].kind, ChannelKind::noise);
    EXPECT_EQ(ch[0].noise, NoisePreset::rgba_small);
    EXPECT_EQ(ch[0].filter, TextureFilter::mipmap);
    EXPECT_TRUE(ch[0].repeat);
    EXPECT_FALSE(ch[0].vflip);
    EXPECT_EQ(ch[1].kind, ChannelKind::picture);
    EXPECT_EQ(ch[1].file_name, "52d2a8f514c4fd2d9866587f4d7b2a5bfa1a11a0e772077d7682deb8b3b517e5.jpg");
    EXPECT_EQ(ch[1].filter, TextureFilter::nearest);
    EXPECT_FALSE(ch[1].repeat);
    EXPECT_TRUE(ch[1].vflip);
    EXPECT_TRUE(ch[2].is_volume());
    EXPECT_EQ(ch[3].kind, ChannelKind::keyboard);

    const std::string music = R"({"id":19,"src":"/media/a/x.mp3","ctype":"music","channel":0})";
    const ShadertoyRead sound = read_shadertoy_export(api_form(
        image_pass(music) + R"(,{"name":"Sound","type":"sound","code":"x","inputs":[],"outputs":[]})"));
    ASSERT_TRUE(sound.project) << sound.error;
    EXPECT_EQ(sound.project->passes.size(), 1u);  // the Sound pass is left out
    EXPECT_EQ(sound.project->image().channels[0].kind, ChannelKind::sound);
}

TEST(ShadertoyExport, RefusedInputsAndFiles) {
    const auto with_input = [](const std::string& input) { return api_form(image_pass(input)); };
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {with_input(R"({"id":31,"src":"/presets/webcam.png","ctype":"webcam","channel":0})"),
         "uses a webcam input (Image, channel 0), which Orbalune cannot provide"},
        {api_form(api_buffer('A', R"({"id":12,"src":"/media/a/v.webm","ctype":"video","channel":2})") +
                  "," + image_pass()),
         "uses a video input (Buffer A, channel 2), which Orbalune cannot provide"},
        {with_input(R"({"id":24,"src":"/media/a/c.jpg","type":"cubemap","channel":1})"),
         "uses a cubemap input (Image, channel 1), which Orbalune cannot provide"},
        {api_form(image_pass() + R"(,{"name":"Cube A","type":"cubemap","code":"x","inputs":[],"outputs":[{"id":41}]})"),
         "has a cubemap pass (Cube A), which Orbalune cannot provide"},
        {with_input(R"({"id":5,"src":"/media/a/../../etc/passwd","ctype":"texture","channel":0})"),
         "the texture path \"/media/a/../../etc/passwd\" (Image, channel 0) leaves the effect's folder"},
        {with_input(R"({"id":5,"src":"C:\\Windows\\x.png","ctype":"texture","channel":0})"),
         "the texture path \"C:\\Windows\\x.png\" (Image, channel 0) leaves the effect's folder"},
        {R"({"name":"settings","values":[1,2]})", "not a Shadertoy export (no render passes)"},
        {R"({"Shader":{"renderpass":[]}})", "not a Shadertoy export (no render passes)"},
        {api_form(api_buffer('A')), "not a Shadertoy export (no render passes)"},
        {"[1, 2", "not a Shadertoy export (no render passes)"},
        {std::string(10000, '[') + std::string(10000, ']'), "not a Shadertoy export (no render passes)"},
        {api_form(R"({"name":"Image","type":"image","code":7,"inputs":[]})"), "pass Image has no code"},
        {api_form(R"({"name":"Image","type":"image","code":"x","inputs":{"a":1}})"),
         "the inputs of pass Image are not a list"},
        {with_input(R"({"id":5,"ctype":"texture","channel":9})"), "an input of pass Image has no channel 0 to 3"},
        {api_form(api_buffer('A') + "," + api_buffer('A') + "," + image_pass()), "two passes write Buffer A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 200));
        const ShadertoyRead read = read_shadertoy_export(c.text);
        EXPECT_FALSE(read.project);
        EXPECT_EQ(read.error, c.error);
    }
}

TEST(ShadertoyExport, OversizedProjectsAreRefusedWithAMessage) {
    std::string many;
    for (int i = 0; i < 100; ++i) many += (i ? "," : "") + api_buffer('A');
    EXPECT_EQ(read_shadertoy_export(api_form(many)).error, "too many render passes (100)");
    const std::string huge_code(1024 * 1024 + 1, 'x');
    EXPECT_EQ(read_shadertoy_export(api_form(R"({"name":"Image","type":"image","code":")" + huge_code +
                                             R"(","inputs":[]})"))
                  .error,
              "the code of pass Image is larger than 1 MB");
}

TEST(ShadertoyExport, RealExportsReadOrRefuseAsTheirCategorySays) {
    // The real exports live beside the repository; their categories are in
    // the folder's SOURCE.md (29 keyboard and 30 music are served).
    const char* source = std::getenv("ORBALUNE_SOURCE_DIR");
    if (source == nullptr) GTEST_SKIP() << "ORBALUNE_SOURCE_DIR not set";
    const std::filesystem::path folder = std::filesystem::path(source) / ".." / "shared" / "shadertoy-exports";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no " << folder;
    int read_count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const ShadertoyRead read = read_shadertoy_export(text);
        const bool refused = name.starts_with("31_") || name.starts_with("32_") ||
                             name.starts_with("33_") || name.starts_with("35_");
        EXPECT_EQ(!read.project, refused) << name << ": " << read.error;
        if (read.project) {
            ++read_count;
            EXPECT_FALSE(read.project->name.empty()) << name;
        }
    }
    EXPECT_GT(read_count, 0);
}

}  // namespace
}  // namespace orbalune
