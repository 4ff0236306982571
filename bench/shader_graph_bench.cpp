// compose_graph runs on every slider movement of the composer, so
// one call should stay far below a frame: the target is well under 100 us for
// the starting graph. Also a 60-node graph, to see how the cost grows.
#include <benchmark/benchmark.h>

#include <string>

#include "shader_graph/compiler.h"
#include "shader_graph/node_types.h"

namespace {
using namespace orbalune::shader_graph;

// 3 input nodes, 14 groups of (coordinate -> generator -> colour -> blend
// into the running result) and the output: 60 nodes, 100 wires.
Graph sixty_node_graph() {
    const char* coords[] = {"warp", "rotate", "zoom", "swirl", "kaleido", "pan", "tile", "pinch", "mirror"};
    const char* generators[] = {"smoke", "noise_field", "voronoi", "circuit", "filament", "particles", "rings",
                                "spiral", "grid", "rays", "waves", "stripes", "gradient"};
    const char* colours[] = {"hue_shift", "saturation", "posterize", "tint", "vignette", "glow", "fringe", "invert"};
    Graph graph;
    auto add = [&](std::string id, std::string type) {
        graph.nodes.push_back({id, type, default_params(type), {}});
        return id;
    };
    add("uv1", "uv");
    add("time1", "time");
    add("audio1", "audio");
    std::string coord = "uv1", result;
    for (int g = 0; g < 14; ++g) {
        const std::string n = std::to_string(g);
        const std::string c = add("c" + n, coords[g % 9]);
        graph.edges.push_back({coord, "out", c, "uv"});
        const std::string gen = add("g" + n, generators[g % 13]);
        graph.edges.push_back({c, "out", gen, "uv"});
        graph.edges.push_back({"time1", "out", gen, "t"});
        const std::string col = add("k" + n, colours[g % 8]);
        graph.edges.push_back({gen, "out", col, "col"});
        const std::string blend = add("b" + n, "blend");
        if (!result.empty()) graph.edges.push_back({result, "out", blend, "colorA"});
        graph.edges.push_back({col, "out", blend, "colorB"});
        graph.edges.push_back({"audio1", g % 2 ? "mid" : "bass", blend, "amount"});
        result = blend;
        coord = c;
    }
    add("out1", "output");
    graph.edges.push_back({result, "out", "out1", "col"});
    return graph;
}

void BM_ComposeStartingGraph(benchmark::State& state) {
    const Graph graph = default_graph();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = compose_graph(graph);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["nodes"] = static_cast<double>(graph.nodes.size());
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ComposeStartingGraph)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_ComposeSixtyNodeGraph(benchmark::State& state) {
    const Graph graph = sixty_node_graph();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = compose_graph(graph);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["nodes"] = static_cast<double>(graph.nodes.size());
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ComposeSixtyNodeGraph)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace
