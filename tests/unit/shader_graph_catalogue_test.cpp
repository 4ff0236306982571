// NODE_TYPES, HELPERS, HELPER_DEPS, CATEGORY_COLORS and default_params.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shader_graph/node_types.h"

namespace orbalune::shader_graph {
namespace {

std::vector<std::string> ids_of(std::string_view category) {
    std::vector<std::string> ids;
    for (const NodeType& type : NODE_TYPES)
        if (type.category == category) ids.emplace_back(type.id);
    return ids;
}

using Ids = std::vector<std::string>;

TEST(ShaderGraphCatalogue, RegistrationOrder) {
    ASSERT_EQ(NODE_TYPES.size(), 47u);
    EXPECT_EQ(NODE_TYPES.front().id, "uv");
    EXPECT_EQ(NODE_TYPES.back().id, "output");
    EXPECT_EQ(ids_of("input"), (Ids{"uv", "time", "audio", "number", "color_const", "palette_color"}));
    EXPECT_EQ(ids_of("math"), (Ids{"add", "multiply", "mix_float", "sine", "remap", "luminance"}));
    EXPECT_EQ(ids_of("mask"), (Ids{"mask_circle", "mask_gradient", "mask_noise"}));
    EXPECT_EQ(ids_of("coord"),
              (Ids{"zoom", "pan", "rotate", "warp", "kaleido", "mirror", "tile", "swirl", "pinch"}));
    EXPECT_EQ(ids_of("generator"), (Ids{"smoke", "noise_field", "voronoi", "circuit", "filament", "particles",
                                        "rings", "spiral", "grid", "rays", "waves", "stripes", "gradient"}));
    EXPECT_EQ(ids_of("color"), (Ids{"hue_shift", "saturation", "posterize", "invert", "tint", "vignette",
                                    "glow", "fringe"}));
    EXPECT_EQ(ids_of("combine"), (Ids{"blend"}));
    EXPECT_EQ(ids_of("output"), (Ids{"output"}));
    // Categories appear as contiguous blocks in catalogue order.
    std::vector<std::string_view> order;
    for (const NodeType& type : NODE_TYPES)
        if (order.empty() || order.back() != type.category) order.push_back(type.category);
    EXPECT_EQ(order, (std::vector<std::string_view>{"input", "math", "mask", "coord", "generator", "color",
                                                    "combine", "output"}));
}

TEST(ShaderGraphCatalogue, LabelsAndLookup) {
    EXPECT_EQ(find_node_type("uv")->label, "UV Coordinate");
    EXPECT_EQ(find_node_type("pan")->label, "Pan / Offset");
    EXPECT_EQ(find_node_type("particles")->label, "Particles / Sparks");
    EXPECT_EQ(find_node_type("hue_shift")->label, "Hue Cycle");
    EXPECT_EQ(find_node_type("fringe")->label, "Color Fringe");
    EXPECT_EQ(find_node_type("blend")->label, "Blend Colors");
    EXPECT_EQ(find_node_type("output")->label, "Output");
    EXPECT_EQ(find_node_type("nope"), nullptr);
    EXPECT_EQ(find_node_type(""), nullptr);
    std::set<std::string_view> unique;
    for (const NodeType& type : NODE_TYPES) EXPECT_TRUE(unique.insert(type.id).second) << type.id;
}

// The structural rules of the catalogue hold for every type, so a typo in a table
// row (a slider without its socket, an unknown helper) shows up here.
TEST(ShaderGraphCatalogue, EveryTypeIsConsistent) {
    for (const NodeType& type : NODE_TYPES) {
        SCOPED_TRACE(std::string(type.id));
        bool known = false;
        for (const CategoryColor& c : CATEGORY_COLORS) known = known || c.category == type.category;
        EXPECT_TRUE(known) << type.category;
        switch (type.kind()) {
            case NodeKind::Input:
                EXPECT_FALSE(type.outputs.empty());
                EXPECT_TRUE(type.signature.empty());
                EXPECT_FALSE(type.returns.has_value());
                EXPECT_TRUE(type.helpers.empty());
                EXPECT_TRUE(input_sockets(type).empty());
                break;
            case NodeKind::Output:
                ASSERT_EQ(type.signature.size(), 1u);
                EXPECT_EQ(type.signature[0].name, "col");
                EXPECT_EQ(type.signature[0].type, SocketType::Vec3);
                EXPECT_TRUE(output_sockets(type).empty());
                EXPECT_TRUE(type.body.text.empty());
                break;
            case NodeKind::Function: {
                ASSERT_TRUE(type.returns.has_value());
                EXPECT_FALSE(type.body.text.empty());
                ASSERT_EQ(output_sockets(type).size(), 1u);
                EXPECT_EQ(output_sockets(type)[0].name, "out");
                EXPECT_EQ(output_sockets(type)[0].type, *type.returns);
                auto has_socket = [&](std::string_view name, SocketType socket_type) {
                    for (const Socket& s : type.signature)
                        if (s.name == name) return s.type == socket_type;
                    return false;
                };
                for (const SliderParam& p : type.params) {
                    EXPECT_TRUE(has_socket(p.name, SocketType::Float)) << p.name;
                    EXPECT_LE(p.min, p.default_value);
                    EXPECT_LE(p.default_value, p.max);
                }
                for (const ColorParam& p : type.color_params)
                    EXPECT_TRUE(has_socket(p.name, SocketType::Vec3)) << p.name;
                for (std::string_view helper : type.helpers) EXPECT_FALSE(helper_text(helper).empty()) << helper;
                if (!type.body.choice.empty()) {
                    const ChoiceParam* choice = type.choice(type.body.choice);
                    ASSERT_NE(choice, nullptr);
                    for (const BodyCase& c : type.body.cases) {
                        bool allowed = false;
                        for (std::string_view v : choice->values) allowed = allowed || v == c.value;
                        EXPECT_TRUE(allowed) << c.value;
                    }
                }
                std::set<std::string_view> names;
                for (const Socket& s : type.signature) EXPECT_TRUE(names.insert(s.name).second) << s.name;
                break;
            }
        }
        for (const ColorParam& p : type.color_params) {
            ASSERT_EQ(p.default_color.size(), 7u);
            EXPECT_EQ(p.default_color[0], '#');
        }
    }
}

TEST(ShaderGraphCatalogue, InputNodeExpressions) {
    const NodeType& audio = *find_node_type("audio");
    ASSERT_EQ(audio.outputs.size(), 4u);
    const char* names[] = {"bass", "mid", "treble", "volume"};
    const char* exprs[] = {"iAudioBass", "iAudioMid", "iAudioTreble", "iAudioVolume"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(audio.outputs[i].name, names[i]);
        EXPECT_EQ(audio.outputs[i].type, SocketType::Float);
        EXPECT_EQ(audio.outputs[i].expression.kind, ExpressionKind::Fixed);
        EXPECT_EQ(audio.outputs[i].expression.text, exprs[i]);
    }
    EXPECT_EQ(find_node_type("uv")->outputs[0].expression.text, "uv");
    EXPECT_EQ(find_node_type("uv")->outputs[0].type, SocketType::Vec2);
    EXPECT_EQ(find_node_type("time")->outputs[0].expression.text, "t");
    EXPECT_EQ(find_node_type("number")->slider("value")->default_value, 1.0);
    EXPECT_EQ(find_node_type("color_const")->color_param("value")->default_color, "#6688ff");
    EXPECT_EQ(find_node_type("palette_color")->outputs[0].expression.text, "uColor");
}

TEST(ShaderGraphCatalogue, GeneratorSignatures) {
    for (const NodeType& type : NODE_TYPES) {
        if (type.category != "generator") continue;
        SCOPED_TRACE(std::string(type.id));
        std::vector<std::string_view> expected = {"uv"};
        if (type.id != "gradient") expected.push_back("t");
        for (const SliderParam& p : type.params) expected.push_back(p.name);
        expected.push_back("color1");
        expected.push_back("color2");
        std::vector<std::string_view> actual;
        for (const Socket& s : type.signature) actual.push_back(s.name);
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(type.returns, SocketType::Vec3);
    }
}

TEST(ShaderGraphCatalogue, SelectedRows) {
    const NodeType& particles = *find_node_type("particles");
    ASSERT_EQ(particles.params.size(), 3u);
    EXPECT_EQ(particles.params[2].name, "size");
    EXPECT_EQ(particles.params[2].label, "Size");
    EXPECT_DOUBLE_EQ(particles.params[2].min, 0.003);
    EXPECT_DOUBLE_EQ(particles.params[2].max, 0.03);
    EXPECT_DOUBLE_EQ(particles.params[2].default_value, 0.012);
    const NodeType& sine = *find_node_type("sine");
    EXPECT_EQ(sine.params[2].label, "Phase");
    EXPECT_DOUBLE_EQ(sine.params[2].max, 6.283);
    const NodeType& tint = *find_node_type("tint");
    EXPECT_EQ(tint.signature[1].name, "tintColor");
    EXPECT_EQ(tint.signature[2].name, "amount");
    EXPECT_EQ(find_node_type("remap")->body.text,
              "float _t = clamp((a - inMin) / max(0.0001, inMax - inMin), 0.0, 1.0);\n"
              "    return outMin + _t * (outMax - outMin);");
    EXPECT_EQ(find_node_type("mask_noise")->body.text, "return _cFbm(uv * scale + t * speed);");
    EXPECT_EQ(find_node_type("smoke")->helpers[0], "curl");
    EXPECT_EQ(find_node_type("circuit")->helpers[0], "hash");
    EXPECT_EQ(find_node_type("stripes")->helpers[0], "rot");
    // The clamps the bodies rely on.
    EXPECT_NE(particles.body.text.find("clamp(count, 4.0, 160.0)"), std::string_view::npos);
    EXPECT_NE(find_node_type("posterize")->body.text.find("max(2.0, levels)"), std::string_view::npos);
    EXPECT_NE(find_node_type("kaleido")->body.text.find("max(2.0, sides)"), std::string_view::npos);
    EXPECT_NE(find_node_type("rings")->body.text.find("max(1.0, sharpness)"), std::string_view::npos);
}

TEST(ShaderGraphCatalogue, DefaultParams) {
    EXPECT_EQ(default_params("tint"), (ParamMap{{"amount", 0.5}, {"tintColor", std::string("#ffaa55")}}));
    EXPECT_EQ(default_params("palette_color"), (ParamMap{{"slot", std::string("1")}}));
    EXPECT_TRUE(default_params("uv").empty());
    EXPECT_EQ(default_params("gradient"), (ParamMap{{"kind", std::string("radial")},
                                                    {"color1", std::string("#000018")},
                                                    {"color2", std::string("#4466ff")}}));
    // Sliders, then choices, then colours.
    const ParamMap blend = default_params("blend");
    ASSERT_EQ(blend.size(), 2u);
    EXPECT_EQ(blend.begin()->first, "amount");
    EXPECT_EQ(std::next(blend.begin())->first, "mode");
    const ParamMap particles = default_params("particles");
    std::vector<std::string> keys;
    for (const auto& [key, value] : particles) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"count", "speed", "size", "color1", "color2"}));
    EXPECT_EQ(default_params("number"), (ParamMap{{"value", 1.0}}));
    EXPECT_EQ(default_params("color_const"), (ParamMap{{"value", std::string("#6688ff")}}));
    EXPECT_THROW(default_params("bogus"), std::out_of_range);
    // A new map on every call.
    ParamMap a = default_params("warp");
    a.set("amount", 9.0);
    EXPECT_EQ(*default_params("warp").number("amount"), 0.4);
}

TEST(ShaderGraphCatalogue, Helpers) {
    std::vector<std::string_view> keys;
    for (const Helper& h : HELPERS) keys.push_back(h.key);
    EXPECT_EQ(keys, (std::vector<std::string_view>{"hash", "hash2v", "noise", "fbm", "curl", "voronoi",
                                                   "filament", "rot"}));
    EXPECT_EQ(helper_text("hash").substr(0, 22), "float _cHash(vec2 p) {");
    EXPECT_EQ(helper_text("hash2v").substr(0, 22), "vec2 _cHash2(vec2 p) {");
    EXPECT_EQ(helper_text("curl").substr(0, 29), "vec2 _cCurl(vec2 p, float t) ");
    EXPECT_EQ(helper_text("rot").substr(0, 22), "mat2 _cRot(float a) {\n");
    EXPECT_EQ(helper_text("zzz"), "");
    EXPECT_EQ(helper_deps("noise").size(), 1u);
    EXPECT_EQ(helper_deps("noise")[0], "hash");
    EXPECT_EQ(helper_deps("fbm")[0], "noise");
    EXPECT_EQ(helper_deps("curl")[0], "fbm");
    EXPECT_EQ(helper_deps("voronoi")[0], "hash2v");
    EXPECT_TRUE(helper_deps("filament").empty());
    EXPECT_TRUE(helper_deps("hash").empty());
    EXPECT_TRUE(helper_deps("rot").empty());
    for (const Helper& h : HELPERS) EXPECT_EQ(h.text.back(), '\n') << h.key;
}

TEST(ShaderGraphCatalogue, CategoryColors) {
    ASSERT_EQ(CATEGORY_COLORS.size(), 8u);
    auto rgb = [](std::string_view c) {
        const CategoryColor color = category_color(c);
        return std::vector<int>{color.r, color.g, color.b};
    };
    EXPECT_EQ(rgb("input"), (std::vector<int>{80, 200, 210}));
    EXPECT_EQ(rgb("coord"), (std::vector<int>{150, 120, 255}));
    EXPECT_EQ(rgb("generator"), (std::vector<int>{255, 150, 80}));
    EXPECT_EQ(rgb("mask"), (std::vector<int>{120, 200, 120}));
    EXPECT_EQ(rgb("math"), (std::vector<int>{120, 220, 140}));
    EXPECT_EQ(rgb("color"), (std::vector<int>{255, 120, 170}));
    EXPECT_EQ(rgb("combine"), (std::vector<int>{255, 210, 90}));
    EXPECT_EQ(rgb("output"), (std::vector<int>{235, 239, 243}));
    EXPECT_EQ(rgb("other"), (std::vector<int>{150, 150, 150}));
}

TEST(ShaderGraphCatalogue, ParamMapKeepsOrderAndKinds) {
    ParamMap params;
    params.set("b", 1.0);
    params.set("a", std::string("x"));
    params.set("b", 2.0);
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params.begin()->first, "b");
    EXPECT_EQ(*params.number("b"), 2.0);
    EXPECT_EQ(params.text("b"), nullptr);
    EXPECT_EQ(params.number("a"), nullptr);
    EXPECT_EQ(*params.text("a"), "x");
    EXPECT_TRUE(params.erase("b"));
    EXPECT_FALSE(params.erase("b"));
    EXPECT_EQ(params.size(), 1u);
}

}  // namespace
}  // namespace orbalune::shader_graph
