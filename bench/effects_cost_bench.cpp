// Frame cost of every built-in effect at 1920x1080 against a reference
// five-octave value-noise fbm effect, rendered alternately in the same run so
// that machine noise affects both alike. Each benchmark reports `ratio`, the
// effect's summed frame time over the reference's. Run from the build folder
// with ORBALUNE_SOURCE_DIR pointing at the checkout (default: the current
// folder) and feed the JSON output to tools/effects_table.py.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "effects/catalogue.h"
#include "effects/effect_source.h"
#include "effects/gl/effect_program.h"
#include "effects/gl/offscreen_context.h"

namespace {

namespace fs = std::filesystem;
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

fs::path source_dir() {
    const char* dir = std::getenv("ORBALUNE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The reference: plain five-octave value-noise fbm with the same contract
// texts around it as every built-in effect.
constexpr const char* REFERENCE_BODY =
    "// Reference: five octaves of value noise.\n"
    "//@main\n"
    "    vec2 uv = centered();\n"
    "    vec3 col = vec3(fbm(uv * 3.0 + drift(2.0, 3.0), 5));\n";

struct Shared {
    orbalune::gl::OffscreenContext context;
    std::unique_ptr<orbalune::gl::RenderTarget> target;
    std::unique_ptr<orbalune::gl::EffectProgram> reference;
    std::string library;
};

Shared& shared() {
    static Shared s;
    if (!s.target && s.context.ok()) {
        s.target = std::make_unique<orbalune::gl::RenderTarget>(WIDTH, HEIGHT);
        s.library = read_text(source_dir() / "resources" / "shaders" / "src" / "common.glsl");
        s.reference = std::make_unique<orbalune::gl::EffectProgram>(
            orbalune::assemble_effect("reference", REFERENCE_BODY, s.library));
    }
    return s;
}

double frame_seconds(const orbalune::gl::EffectProgram& program, float time) {
    orbalune::gl::EffectUniforms uniforms;
    uniforms.time = time;
    const auto start = std::chrono::steady_clock::now();
    program.draw(WIDTH, HEIGHT, uniforms);
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void effect_cost(benchmark::State& state, std::string id) {
    Shared& s = shared();
    if (!s.context.ok() || !s.reference->ok()) {
        state.SkipWithError("no OpenGL context or reference did not compile");
        return;
    }
    orbalune::gl::EffectProgram program(
        read_text(source_dir() / "resources" / "shaders" / (id + ".glsl")));
    if (!program.ok()) {
        state.SkipWithError(("compile failed: " + program.log()).c_str());
        return;
    }
    s.target->bind();
    frame_seconds(program, 1.0f);  // first draw pays for the driver's compile
    frame_seconds(*s.reference, 1.0f);
    double effect_total = 0.0, reference_total = 0.0;
    float time = 10.0f;
    for (auto _ : state) {
        reference_total += frame_seconds(*s.reference, time);
        const double seconds = frame_seconds(program, time);
        effect_total += seconds;
        state.SetIterationTime(seconds);
        time += 0.5f;
    }
    state.counters["ratio"] = effect_total / reference_total;
    state.counters["reference_ms"] = 1000.0 * reference_total / static_cast<double>(state.iterations());
}

const bool registered = [] {
    for (const auto& effect : orbalune::EFFECT_CATALOGUE) {
        const std::string id(effect.id);
        benchmark::RegisterBenchmark(("effect_cost/" + id).c_str(), effect_cost, id)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
