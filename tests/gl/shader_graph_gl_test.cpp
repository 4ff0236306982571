// Generated effect files under the strict 3.3 core context: they compile and
// link with the overlay's vertex stage, and draw what they should. Text
// comparisons cannot catch a typo inside a node body; this can.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/gl/effect_program.h"
#include "effects/gl/offscreen_context.h"
#include "fuzz/random_graph.h"
#include "shader_graph/compiler.h"
#include "shader_graph/node_types.h"

namespace orbalune::shader_graph {
namespace {

class ShaderGraphGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() { context_ = new gl::OffscreenContext(); }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(context_->ok()) << context_->error(); }

    // Renders the file at a small size; empty on a compile failure.
    static std::vector<std::uint8_t> render(const std::string& source, float time, int w = 96, int h = 54) {
        gl::EffectProgram program(source);
        EXPECT_TRUE(program.ok()) << program.log() << "\n" << source;
        if (!program.ok()) return {};
        gl::RenderTarget target(w, h);
        target.bind();
        gl::EffectUniforms uniforms;
        uniforms.time = time;
        program.draw(w, h, uniforms);
        return target.read_rgba();
    }

    static gl::OffscreenContext* context_;
};
gl::OffscreenContext* ShaderGraphGl::context_ = nullptr;

Node node(std::string id, std::string_view type, ParamMap params = {}) {
    return {std::move(id), std::string(type), std::move(params), {}};
}

TEST_F(ShaderGraphGl, StartingGraphCompilesAndDrawsAPicture) {
    const std::string source = compose_graph(default_graph());
    EXPECT_EQ(gl::compile_effect(source), "");
    const auto pixels = render(source, 3.0f, 160, 90);
    ASSERT_FALSE(pixels.empty());
    int lo = 255, hi = 0;
    std::vector<int> seen;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const int lum = (pixels[i] * 299 + pixels[i + 1] * 587 + pixels[i + 2] * 114) / 1000;
        lo = std::min(lo, lum);
        hi = std::max(hi, lum);
        EXPECT_EQ(pixels[i + 3], 255);
        if (i % 64 == 0) seen.push_back(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_GT(hi - lo, 40) << "flat picture";
    EXPECT_GT(seen.size(), 50u) << "too few distinct colours";
}

// A graph that feeds a socket of the given type into the output: vec3
// directly, vec2 through Smoke's uv, float through Blend's amount.
void wire_to_output(std::vector<Node>& nodes, std::vector<Wire>& edges, const std::string& id,
                    std::string_view socket, SocketType type) {
    nodes.push_back(node("o", "output"));
    switch (type) {
        case SocketType::Vec3: edges.push_back({id, std::string(socket), "o", "col"}); break;
        case SocketType::Vec2:
            nodes.push_back(node("sink", "smoke"));
            edges.push_back({id, std::string(socket), "sink", "uv"});
            edges.push_back({"sink", "out", "o", "col"});
            break;
        case SocketType::Float:
            nodes.push_back(node("sink", "blend"));
            edges.push_back({id, std::string(socket), "sink", "amount"});
            edges.push_back({"sink", "out", "o", "col"});
            break;
    }
}

// Every node type, wired into the output, with its inputs unwired (literal
// arguments) and with each input wired from an input node (variables), and
// every body a choice parameter selects.
TEST_F(ShaderGraphGl, EveryNodeTypeCompilesWiredIntoTheOutput) {
    int compiled = 0;
    for (const NodeType& type : NODE_TYPES) {
        if (type.kind() == NodeKind::Output) continue;
        SCOPED_TRACE(std::string(type.id));
        std::vector<ParamMap> variants = {default_params(type.id)};
        for (const ChoiceParam& choice : type.extra)
            for (std::string_view value : choice.values) {
                ParamMap params = default_params(type.id);
                params.set(std::string(choice.name), std::string(value));
                variants.push_back(std::move(params));
            }
        for (const ParamMap& params : variants) {
            for (const OutputSocket& out : output_sockets(type)) {
                for (bool wire_inputs : {false, true}) {
                    std::vector<Node> nodes = {node("x", type.id, params)};
                    std::vector<Wire> edges;
                    if (wire_inputs) {
                        nodes.push_back(node("u", "uv"));
                        nodes.push_back(node("a", "audio"));
                        nodes.push_back(node("c", "color_const"));
                        for (const Socket& in : input_sockets(type)) {
                            if (in.type == SocketType::Vec2) edges.push_back({"u", "out", "x", std::string(in.name)});
                            if (in.type == SocketType::Float) edges.push_back({"a", "mid", "x", std::string(in.name)});
                            if (in.type == SocketType::Vec3) edges.push_back({"c", "out", "x", std::string(in.name)});
                        }
                    }
                    wire_to_output(nodes, edges, "x", out.name, out.type);
                    const std::string source = compose_graph(nodes, edges);
                    ASSERT_TRUE(type.kind() == NodeKind::Input || source.find("_nxFn(") != std::string::npos);
                    const std::string log = gl::compile_effect(source);
                    EXPECT_EQ(log, "") << source;
                    ++compiled;
                }
            }
        }
    }
    EXPECT_GT(compiled, 100);
}

// Parameter clamps, observed on the picture.
TEST_F(ShaderGraphGl, BodiesClampTheirParameters) {
    auto picture = [&](std::string_view type, const char* param, double value, std::string_view into = "") {
        ParamMap params = default_params(type);
        params.set(param, value);
        std::vector<Node> nodes = {node("x", type, params), node("o", "output")};
        std::vector<Wire> edges;
        if (into.empty()) {
            edges.push_back({"x", "out", "o", "col"});
        } else {  // a coordinate node drives a generator
            nodes.push_back(node("g", into));
            edges.push_back({"x", "out", "g", "uv"});
            edges.push_back({"g", "out", "o", "col"});
        }
        return render(compose_graph(nodes, edges), 1.7f);
    };
    EXPECT_EQ(picture("particles", "count", 500), picture("particles", "count", 160));
    EXPECT_EQ(picture("particles", "count", 1), picture("particles", "count", 4));
    EXPECT_NE(picture("particles", "count", 4), picture("particles", "count", 160));
    EXPECT_EQ(picture("rings", "sharpness", 0.25), picture("rings", "sharpness", 1));
    EXPECT_EQ(picture("kaleido", "sides", 1, "stripes"), picture("kaleido", "sides", 2, "stripes"));
    EXPECT_NE(picture("kaleido", "sides", 3, "stripes"), picture("kaleido", "sides", 2, "stripes"));
    // posterize of a gradient: fewer than 2 levels means 2.
    auto posterized = [&](double levels) {
        ParamMap params = default_params("posterize");
        params.set("levels", levels);
        return render(compose_graph({node("g", "noise_field"), node("p", "posterize", params), node("o", "output")},
                                    {{"g", "out", "p", "col"}, {"p", "out", "o", "col"}}),
                      0.5f);
    };
    EXPECT_EQ(posterized(0.5), posterized(2));
    EXPECT_NE(posterized(3), posterized(2));
}

// A fixed-seed sample of the fuzzer's graphs: every text compose_graph
// returns without an error compiles and links.
TEST_F(ShaderGraphGl, RandomGraphsCompile) {
    int texts = 0, graph_errors = 0, color_errors = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const auto bytes = fuzzing::seeded_bytes(seed);
        fuzzing::ByteSource in(bytes.data(), bytes.size());
        const fuzzing::RandomGraph random = fuzzing::random_graph(in, 12);
        std::string source;
        try {
            source = compose_graph(random.graph.nodes, random.graph.edges, random.label);
        } catch (const GraphError&) {
            ++graph_errors;
            continue;
        } catch (const ColorParamError&) {
            ++color_errors;
            continue;
        }
        ++texts;
        const std::string log = gl::compile_effect(source);
        EXPECT_EQ(log, "") << "seed " << seed << "\n" << source;
    }
    // The sample must mostly produce files, or it tests little.
    EXPECT_GT(texts, 100) << graph_errors << " graph errors, " << color_errors << " colour errors";
    std::printf("random graphs: %d compiled, %d GraphError, %d ColorParamError\n", texts, graph_errors, color_errors);
}

}  // namespace
}  // namespace orbalune::shader_graph
