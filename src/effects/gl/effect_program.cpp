#include "effects/gl/effect_program.h"

#include <epoxy/gl.h>

#include "effects/gl/gl_program.h"
#include "effects/shader_contract.h"
#include "effects/shader_forms.h"

namespace orbalune::gl {
namespace {

GLuint link(std::string_view fragment_source, std::string& log) {
    GlProgramResult result = build_gl_program(OVERLAY_VERTEX_SHADER, fragment_source);
    log = std::move(result.error);
    return result.program;
}

}  // namespace

UniformLocations UniformLocations::of(unsigned program) {
    UniformLocations at;
    for (size_t i = 0; i < STANDARD_UNIFORM_NAMES.size(); ++i) {
        const std::string name(STANDARD_UNIFORM_NAMES[i]);
        at.standard[i] = glGetUniformLocation(program, name.c_str());
    }
    at.time_delta = glGetUniformLocation(program, "iTimeDelta");
    at.frame = glGetUniformLocation(program, "iFrame");
    at.mouse = glGetUniformLocation(program, "iMouse");
    return at;
}

void set_effect_uniforms(const UniformLocations& at, int width, int height,
                         int resolution_components, const EffectUniforms& u, bool set_audio) {
    const auto& loc = at.standard;
    auto set1 = [&](size_t index, float value) {
        if (loc[index] >= 0) glUniform1f(loc[index], value);
    };
    if (loc[0] >= 0) {
        if (resolution_components == 3)
            glUniform3f(loc[0], static_cast<float>(width), static_cast<float>(height), 1.0f);
        else
            glUniform2f(loc[0], static_cast<float>(width), static_cast<float>(height));
    }
    set1(1, u.time);
    if (at.time_delta >= 0) glUniform1f(at.time_delta, u.time_delta);
    if (at.frame >= 0) glUniform1i(at.frame, u.frame);
    if (at.mouse >= 0) glUniform4f(at.mouse, 0.f, 0.f, 0.f, 0.f);
    if (set_audio) {
        set1(2, u.audio_bass);
        set1(3, u.audio_mid);
        set1(4, u.audio_treble);
        set1(5, u.audio_volume);
    }
    for (size_t c = 0; c < 4; ++c) {
        if (loc[6 + c] >= 0) glUniform3f(loc[6 + c], u.colors[c][0], u.colors[c][1], u.colors[c][2]);
    }
    set1(10, u.palette_mix);
    set1(11, u.saturation);
    set1(12, u.hue_shift);
    set1(13, u.brightness);
    set1(14, u.audio_react_strength);
}

EffectProgram::EffectProgram(std::string_view fragment_source) {
    program_ = link(fragment_source, log_);
    if (program_ == 0) return;
    locations_ = UniformLocations::of(program_);
    static const float quad[] = {-1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, 1.f};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

std::unique_ptr<EffectProgram> EffectProgram::from_file_text(std::string_view file_text) {
    const PreparedShader prepared = prepare_preview_shader(file_text);
    if (!prepared.ok) {
        return std::unique_ptr<EffectProgram>(new EffectProgram(Refused{}, prepared.error));
    }
    auto program = std::make_unique<EffectProgram>(prepared.text);
    program->resolution_components_ = prepared.resolution_components;
    return program;
}

EffectProgram::~EffectProgram() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

void EffectProgram::draw(int width, int height, const EffectUniforms& u) const {
    if (!ok()) return;
    glViewport(0, 0, width, height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    set_effect_uniforms(locations_, width, height, resolution_components_, u, true);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glUseProgram(0);
}

std::string compile_effect(std::string_view fragment_source) {
    std::string log;
    GLuint program = link(fragment_source, log);
    if (program != 0) glDeleteProgram(program);
    return log;
}

}  // namespace orbalune::gl
