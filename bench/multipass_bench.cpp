// Frame cost of a two-buffer feedback Shadertoy project at 640x360 through
// the multipass renderer, against (a) the same project's Image pass alone
// and (b) a bare GL program set drawing the same three passes into the same
// kind of float targets with nothing else around them. The three are drawn
// alternately in the same run, so machine noise affects them alike; the
// counters give each one's mean frame time and the ratios.
// A second benchmark reports the memory of four buffers at 1920x1080: what
// the renderer holds (its own count) and what the process grew by (RSS; on
// Mesa's software renderer textures live in the process).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "effects/gl/gl_program.h"
#include "effects/gl/multipass_renderer.h"
#include "effects/gl/offscreen_context.h"
#include "effects/shader_contract.h"
#include "effects/shadertoy_export.h"

namespace {

using namespace orbalune;
constexpr int W = 640, H = 360;

// Buffer A: a diffusing field fed by B and a moving source; B follows A.
constexpr const char* BUFFER_A =
    "void mainImage(out vec4 c, in vec2 p) {\n"
    "    vec2 px = 1.0 / iResolution.xy, uv = p * px;\n"
    "    vec4 sum = texture(iChannel0, uv + vec2(px.x, 0)) + texture(iChannel0, uv - vec2(px.x, 0)) +\n"
    "               texture(iChannel0, uv + vec2(0, px.y)) + texture(iChannel0, uv - vec2(0, px.y));\n"
    "    vec4 b = texture(iChannel1, uv);\n"
    "    vec2 source = 0.5 + 0.3 * vec2(cos(iTime), sin(iTime * 1.3));\n"
    "    float feed = smoothstep(0.05, 0.0, length(uv - source));\n"
    "    c = (iFrame == 0) ? vec4(0) : 0.99 * (0.8 * sum * 0.25 + 0.2 * b) + vec4(feed, feed * 0.5, 0, 1);\n"
    "}\n";
constexpr const char* BUFFER_B =
    "void mainImage(out vec4 c, in vec2 p) {\n"
    "    vec2 uv = p / iResolution.xy;\n"
    "    c = mix(texture(iChannel1, uv), texture(iChannel0, uv), 0.1);\n"
    "}\n";
constexpr const char* IMAGE =
    "void mainImage(out vec4 c, in vec2 p) {\n"
    "    vec2 uv = p / iResolution.xy;\n"
    "    vec4 a = texture(iChannel0, uv), b = texture(iChannel1, uv);\n"
    "    c = vec4(a.x, b.y, 0.5 + 0.5 * sin(iTime + uv.x * 6.0), 1.0);\n"
    "}\n";

// One pass reading the buffers `reads` (0..3 for A..D) on channels 0, 1, ...
std::string pass_json(const char* name, const char* type, int output, const char* code,
                      const std::vector<int>& reads) {
    nlohmann::json pass{{"name", name}, {"type", type}, {"code", code}, {"outputs", {{{"id", output}, {"channel", 0}}}}};
    pass["inputs"] = nlohmann::json::array();
    for (size_t i = 0; i < reads.size(); ++i)
        pass["inputs"].push_back({{"id", 257 + reads[i]}, {"ctype", "buffer"}, {"channel", i},
                                  {"sampler", {{"filter", "linear"}, {"wrap", "clamp"}}}});
    return pass.dump();
}

ShadertoyProject project(bool with_buffers) {
    const std::vector<int> both = with_buffers ? std::vector<int>{0, 1} : std::vector<int>{};
    std::string passes = pass_json("Image", "image", 37, IMAGE, both);
    if (with_buffers)
        passes += "," + pass_json("Buffer A", "buffer", 257, BUFFER_A, both) + "," +
                  pass_json("Buffer B", "buffer", 258, BUFFER_B, both);
    return *read_shadertoy_export(R"({"Shader":{"info":{"name":"bench"},"renderpass":[)" + passes + "]}}").project;
}

// The same passes with the least around them: a bare prelude, two float
// targets per buffer, no colour stage, no samplers, no extra uniforms.
class BarePasses {
public:
    explicit BarePasses(GLenum format) {
        const char* codes[3] = {BUFFER_A, BUFFER_B, IMAGE};
        for (int i = 0; i < 3; ++i) {
            const std::string text = std::string(
                                         "#version 330 core\nuniform vec3 iResolution;\nuniform float iTime;\n"
                                         "uniform int iFrame;\nuniform sampler2D iChannel0;\nuniform sampler2D iChannel1;\n"
                                         "out vec4 o;\n") +
                                     codes[i] + "void main() { vec4 c; mainImage(c, gl_FragCoord.xy); o = c; }\n";
            programs_[i] = build_gl_program(OVERLAY_VERTEX_SHADER, text).program;
        }
        for (int b = 0; b < 2; ++b) {
            glGenTextures(2, textures_[b]);
            glGenFramebuffers(2, framebuffers_[b]);
            for (int k = 0; k < 2; ++k) {
                glBindTexture(GL_TEXTURE_2D, textures_[b][k]);
                glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), W, H, 0, GL_RGBA, GL_FLOAT, nullptr);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[b][k]);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[b][k], 0);
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT);
            }
        }
        static constexpr float QUAD[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof QUAD, QUAD, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindVertexArray(0);
    }
    bool ok() const { return programs_[0] && programs_[1] && programs_[2]; }

    void draw(GLuint output, float time) {
        glBindVertexArray(vao_);
        for (int i = 0; i < 3; ++i) {
            glBindFramebuffer(GL_FRAMEBUFFER, i < 2 ? framebuffers_[i][1 - latest_[i]] : output);
            glViewport(0, 0, W, H);
            glUseProgram(programs_[i]);
            for (int b = 0; b < 2; ++b) {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(b));
                glBindTexture(GL_TEXTURE_2D, textures_[b][latest_[b]]);
            }
            glUniform1i(glGetUniformLocation(programs_[i], "iChannel0"), 0);
            glUniform1i(glGetUniformLocation(programs_[i], "iChannel1"), 1);
            glUniform3f(glGetUniformLocation(programs_[i], "iResolution"), W, H, 1);
            glUniform1f(glGetUniformLocation(programs_[i], "iTime"), time);
            glUniform1i(glGetUniformLocation(programs_[i], "iFrame"), frame_);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            if (i < 2) latest_[i] = 1 - latest_[i];
        }
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(0);
        ++frame_;
    }

private:
    GLuint programs_[3] = {};
    GLuint textures_[2][2] = {}, framebuffers_[2][2] = {};
    int latest_[2] = {};
    GLuint vao_ = 0, vbo_ = 0;
    int frame_ = 0;
};

template <typename Draw>
double timed(Draw&& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void two_buffer_feedback_640x360(benchmark::State& state) {
    gl::OffscreenContext context;
    if (!context.ok()) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    auto multipass = gl::MultipassRenderer::build(project(true), {});
    auto image_only = gl::MultipassRenderer::build(project(false), {});
    if (!multipass.renderer || !image_only.renderer) {
        state.SkipWithError((multipass.error + image_only.error).c_str());
        return;
    }
    gl::RenderTarget target(W, H);
    // The bare set uses the float format the renderer chose.
    multipass.renderer->draw(target.framebuffer(), W, H, {});
    BarePasses bare(multipass.renderer->buffer_format());
    if (!bare.ok()) {
        state.SkipWithError("bare passes did not compile");
        return;
    }
    double multi_s = 0, image_s = 0, bare_s = 0;
    long frames = 0;
    gl::EffectUniforms values;
    for (auto _ : state) {
        values.time = static_cast<float>(frames) / 60.0f;
        values.time_delta = 1.0f / 60.0f;
        multi_s += timed([&] { multipass.renderer->draw(target.framebuffer(), W, H, values); });
        image_s += timed([&] { image_only.renderer->draw(target.framebuffer(), W, H, values); });
        bare_s += timed([&] { bare.draw(target.framebuffer(), values.time); });
        ++frames;
    }
    state.counters["multipass_ms"] = 1000.0 * multi_s / static_cast<double>(frames);
    state.counters["image_only_ms"] = 1000.0 * image_s / static_cast<double>(frames);
    state.counters["bare_gl_ms"] = 1000.0 * bare_s / static_cast<double>(frames);
    state.counters["ratio_vs_image_only"] = multi_s / image_s;
    state.counters["ratio_vs_bare_gl"] = multi_s / bare_s;
    state.counters["float32_targets"] = multipass.renderer->buffer_format() == GL_RGBA32F ? 1 : 0;
}
BENCHMARK(two_buffer_feedback_640x360)->Iterations(300)->Unit(benchmark::kMillisecond);

// Resident set size in bytes (Linux).
double resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages_total = 0, pages_resident = 0;
    statm >> pages_total >> pages_resident;
    return static_cast<double>(pages_resident) * 4096.0;
}

void four_buffers_1920x1080_memory(benchmark::State& state) {
    gl::OffscreenContext context;
    if (!context.ok()) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    // Each buffer feeds back on itself (two textures each), the Image reads A and B.
    std::string passes = pass_json("Image", "image", 37, IMAGE, {0, 1});
    for (int b = 0; b < 4; ++b) {
        const std::string name = std::string("Buffer ") + char('A' + b);
        passes += "," + pass_json(name.c_str(), "buffer", 257 + b, BUFFER_B, {b});
    }
    const ShadertoyProject four =
        *read_shadertoy_export(R"({"Shader":{"info":{"name":"four"},"renderpass":[)" + passes + "]}}").project;
    gl::RenderTarget target(1920, 1080);
    double before = 0, after = 0, held = 0, format32 = 0;
    for (auto _ : state) {
        auto built = gl::MultipassRenderer::build(four, {});
        glFinish();
        before = resident_bytes();
        for (int i = 0; i < 3; ++i) built.renderer->draw(target.framebuffer(), 1920, 1080, {});
        glFinish();
        after = resident_bytes();
        held = static_cast<double>(built.renderer->buffer_bytes());
        format32 = built.renderer->buffer_format() == GL_RGBA32F ? 1 : 0;
    }
    state.counters["buffers_MB"] = held / 1e6;
    state.counters["rss_growth_MB"] = (after - before) / 1e6;
    state.counters["float32_targets"] = format32;
    // Four RGBA16F buffers, one texture each: 1920 * 1080 * 8 bytes * 4.
    state.counters["rgba16f_one_texture_each_MB"] = 1920.0 * 1080.0 * 8.0 * 4.0 / 1e6;
}
BENCHMARK(four_buffers_1920x1080_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
