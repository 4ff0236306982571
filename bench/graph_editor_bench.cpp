// The Create Own Shader page: one edit to the preview scratch file holding
// the new graph (the page's own path: undo record, compile, atomic write),
// read back and prepared as the preview's next frame does, against the
// compile alone; and the canvas repaint of its visible band for 20 and 200
// nodes, against an empty canvas. Each iteration is one edit or one repaint;
// repetitions give the median and the worst case.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "config/settings.h"
#include "effects/shader_forms.h"
#include "shader_graph/compiler.h"
#include "shader_graph/node_types.h"
#include "ui/app_actions.h"
#include "ui/dialogs.h"
#include "ui/pages/create_shader/composer.h"
#include "ui/pages/create_shader/create_shader_page.h"
#include "ui/settings_bridge.h"

namespace {

namespace sg = orbalune::shader_graph;
using orbalune::ui::CreateShaderPage;

struct Fixture {
    QTemporaryDir appdata;
    std::unique_ptr<orbalune::Settings> settings;
    std::unique_ptr<orbalune::ui::SettingsBridge> bridge;
    orbalune::ui::QtDialogs dialogs;
    orbalune::ui::DetachedActions actions;
    orbalune::ui::Look look = orbalune::ui::Look::from_settings("dark", "ice");
    std::unique_ptr<CreateShaderPage> page;
    Fixture() {
        qputenv("APPDATA", appdata.path().toUtf8());
        settings = std::make_unique<orbalune::Settings>();
        bridge = std::make_unique<orbalune::ui::SettingsBridge>(*settings);
        page = std::make_unique<CreateShaderPage>(
            orbalune::ui::PageContext{look, *bridge, dialogs, actions});
        page->resize(1100, 1200);
    }
};

// The starting graph and then (noise -> hue -> blend into the running
// result) groups on a grid until `count` nodes; every node wired.
sg::Graph grid_graph(std::size_t count) {
    sg::Graph graph = sg::default_graph();
    std::string last = "vig1";
    auto add = [&](const std::string& id, const std::string& type) {
        const std::size_t i = graph.nodes.size();
        const double x = 40 + static_cast<double>(i % 14) * 200;
        const double y = 40 + static_cast<double>(i / 14 % 12) * 160;
        graph.nodes.push_back({id, type, sg::default_params(type), {x, y}});
        return graph.nodes.size() <= count;
    };
    for (int k = 0; graph.nodes.size() < count; ++k) {
        const std::string n = std::to_string(k);
        if (!add("g" + n, "noise_field")) break;
        graph.edges.push_back({"warp1", "out", "g" + n, "uv"});
        if (graph.nodes.size() >= count) break;
        add("h" + n, "hue_shift");
        graph.edges.push_back({"g" + n, "out", "h" + n, "col"});
        if (graph.nodes.size() >= count) break;
        add("b" + n, "blend");
        graph.edges.push_back({last, "out", "b" + n, "colorA"});
        graph.edges.push_back({"h" + n, "out", "b" + n, "colorB"});
        last = "b" + n;
    }
    return graph;
}

void BM_CompileOnlyBaseline(benchmark::State& state) {
    const sg::Graph graph = sg::default_graph();
    double v = 0;
    sg::Graph g = graph;
    for (auto _ : state) {
        g.nodes[3].params.set("scale", 1.0 + (v += 0.001));
        benchmark::DoNotOptimize(sg::compose_graph(g, "Preview"));
    }
}
BENCHMARK(BM_CompileOnlyBaseline)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

void BM_EditToScratch(benchmark::State& state) {
    Fixture f;
    const auto path = orbalune::ui::create_shader::scratch_path(f.settings->custom_shader_dir());
    double v = 0;
    for (auto _ : state) {
        // A slider step: recorded, compiled, written; then read and prepared
        // as the preview's next frame does.
        f.page->document().set_param("smoke1", "scale", 1.0 + (v += 0.001));
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(orbalune::prepare_preview_shader(text));
    }
}
BENCHMARK(BM_EditToScratch)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

void BM_CanvasRepaint(benchmark::State& state) {
    Fixture f;
    const auto count = static_cast<std::size_t>(state.range(0));
    sg::Graph graph = count == 0 ? sg::Graph{} : grid_graph(count);
    f.page->document().restore({graph, std::nullopt}, orbalune::ui::graph_editor::REDRAW);
    QImage image(900, 440, QImage::Format_ARGB32_Premultiplied);
    auto* canvas = f.page->canvas();
    auto& doc = f.page->document();
    sg::Graph shifted = graph;
    for (auto& node : shifted.nodes) node.pos.x += 1;
    const std::string moved = count >= 60 ? "b15" : count > 0 ? graph.nodes.back().id : "";
    bool odd = false;
    {
        QPainter p(&image);
        canvas->render(&p, QPoint(), QRegion(0, 0, 900, 440));
    }
    for (auto _ : state) {
        // The visible band, as the scroll area asks for it. Argument 1 says
        // what changed before: 0 every node moved by a pixel (the whole band
        // painted again), 1 nothing (a wire drag's dashed line, an expose),
        // 2 one wired node moved, as a drag of it does.
        odd = !odd;
        if (state.range(1) == 0) doc.restore({odd ? shifted : graph, std::nullopt}, orbalune::ui::graph_editor::REDRAW);
        if (state.range(1) == 2 && !moved.empty()) doc.drag_node_to(moved, 300 + (odd ? 7 : 0), 200);
        QPainter p(&image);
        canvas->render(&p, QPoint(), QRegion(0, 0, 900, 440));
    }
    state.counters["nodes"] = static_cast<double>(graph.nodes.size());
}
BENCHMARK(BM_CanvasRepaint)->Args({0, 0})->Args({20, 0})->Args({200, 0})->Args({200, 1})->Args({200, 2})->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
