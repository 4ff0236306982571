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

EffectProgram::EffectProgram(std::string_view fragment_source) {
    program_ = link(fragment_source, log_);
    if (program_ == 0) return;
    for (size_t i = 0; i < STANDARD_UNIFORM_NAMES.size(); ++i) {
        const std::string name(STANDARD_UNIFORM_NAMES[i]);
        locations_[i] = glGetUniformLocation(program_, name.c_str());
    }
    time_delta_location_ = glGetUniformLocation(program_, "iTimeDelta");
    frame_location_ = glGetUniformLocation(program_, "iFrame");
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
    auto set1 = [&](size_t index, float value) {
        if (locations_[index] >= 0) glUniform1f(locations_[index], value);
    };
    if (locations_[0] >= 0) {
        if (resolution_components_ == 3)
            glUniform3f(locations_[0], static_cast<float>(width), static_cast<float>(height), 1.0f);
        else
            glUniform2f(locations_[0], static_cast<float>(width), static_cast<float>(height));
    }
    if (time_delta_location_ >= 0) glUniform1f(time_delta_location_, u.time_delta);
    if (frame_location_ >= 0) glUniform1i(frame_location_, u.frame);
    set1(1, u.time);
    set1(2, u.audio_bass);
    set1(3, u.audio_mid);
    set1(4, u.audio_treble);
    set1(5, u.audio_volume);
    for (size_t c = 0; c < 4; ++c) {
        if (locations_[6 + c] >= 0)
            glUniform3f(locations_[6 + c], u.colors[c][0], u.colors[c][1], u.colors[c][2]);
    }
    set1(10, u.palette_mix);
    set1(11, u.saturation);
    set1(12, u.hue_shift);
    set1(13, u.brightness);
    set1(14, u.audio_react_strength);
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
