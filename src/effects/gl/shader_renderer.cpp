#include "effects/gl/shader_renderer.h"

#include <algorithm>
#include <stdexcept>

#include "effects/gl/effect_program.h"
#include "effects/gl/gl_program.h"
#include "effects/gl/post_process_shader.h"
#include "effects/shader_forms.h"
#include "effects/shader_text.h"
#include "effects/shader_uniforms.h"
#include "effects/shadertoy_export.h"
#include "platform/log.h"
#include "platform/shared_block.h"
#include "platform/utf8_path.h"

namespace orbalune::gl {
namespace {

void say(const std::string& line) { platform::log_warning(line); }

AudioLevels read_levels(const platform::SharedBlock& block) {
    return {block.read(0), block.read(1), block.read(2), block.read(3)};
}

void set_post_float(GLuint program, const char* name, float value) {
    const GLint at = glGetUniformLocation(program, name);
    if (at != -1) glUniform1f(at, value);
}

}  // namespace

ShaderRenderer::ShaderRenderer(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

void ShaderRenderer::init_gl() {
    if (initialized_) return;
    static constexpr float QUAD[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof QUAD, QUAD, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);

    const GlProgramResult post = build_gl_program(POST_VERTEX_SHADER, POST_FRAGMENT_SHADER);
    if (post.program == 0) say("Post-process shader compilation error: " + post.error);
    post_program_ = post.program;

    // The post pass's target exists for the renderer's whole life, so turning
    // audio reaction on in the editor needs no new GL objects.
    glGenTextures(1, &fbo_tex_);
    glBindTexture(GL_TEXTURE_2D, fbo_tex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fbo_tex_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, output_framebuffer);
    initialized_ = true;
}

bool ShaderRenderer::load_shader(const std::filesystem::path& path) {
    const std::string shown_path = path_to_utf8(path);
    last_error_.clear();
    if (is_export_file_name(path_to_utf8(path.filename()))) {
        MultipassRenderer::Built built = MultipassRenderer::from_file(path, load_picture);
        for (const std::string& notice : built.notices) say(shown_path + ": " + notice);
        if (!built.renderer) {
            last_error_ = built.error;
            say("Error loading shader " + shown_path + ": " + built.error);
            return false;
        }
        if (program_ != 0) glDeleteProgram(program_);
        program_ = 0;
        multipass_ = std::move(built.renderer);
        return true;
    }
    try {
        const ShaderText source = read_shader_text(path);
        if (!source.ok) throw std::runtime_error(source.error);
        const PreparedShader prepared = prepare_preview_shader(source.text);
        if (prepared.form == ShaderForm::unknown) {
            last_error_ = "unknown shader format";
            say("Unknown shader format in " + shown_path);
            return false;
        }
        if (!prepared.ok) throw std::runtime_error(prepared.error);
        // The post pass's vertex stage also gives fragCoord 0..1 across the
        // picture, which files of the preview mainImage form read.
        const GlProgramResult built = build_gl_program(POST_VERTEX_SHADER, prepared.text);
        switch (built.failed) {
            case GlStage::none:
                break;
            case GlStage::vertex:
                last_error_ = built.first_error;
                say("Vertex shader compilation error: " + built.error);
                return false;
            case GlStage::fragment:
                last_error_ = built.first_error;
                say("Fragment shader compilation error: " + built.error);
                say("Shader source:\n" + prepared.text.substr(0, 500) + "...");
                return false;
            case GlStage::link:
                throw std::runtime_error(built.error);
        }
        if (program_ != 0) glDeleteProgram(program_);
        program_ = built.program;
        multipass_.reset();
        resolution_components_ = prepared.resolution_components;
        return true;
    } catch (const std::exception& e) {
        last_error_ = e.what();
        say("Error loading shader " + shown_path + ": " + e.what());
        return false;
    }
}

void ShaderRenderer::render(double dt) {
    if (program_ == 0 && !multipass_) return;
    const double s = audio_react_strength;
    AudioLevels audio;
    if (audio_data != nullptr && s > 0) audio = read_levels(*audio_data);
    time_ += dt * speed * (1.0 + tempo_boost(audio, s));

    const bool post_pass = s > POST_PASS_THRESHOLD && post_program_ != 0 && fbo_ != 0;
    glBindFramebuffer(GL_FRAMEBUFFER, post_pass ? fbo_ : output_framebuffer);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    const PaletteValues palette_values = read_palette(palette);
    EffectUniforms values;
    values.time = static_cast<float>(time_);
    values.time_delta = static_cast<float>(dt);
    values.frame = frame_++;
    values.palette_mix = palette_values.mix;
    values.colors = palette_values.colors;
    values.saturation = palette_values.saturation;
    values.hue_shift = palette_values.hue_shift;
    values.brightness = palette_values.brightness;
    values.audio_react_strength = static_cast<float>(s);
    if (audio_data != nullptr) {
        const AudioLevels now = read_levels(*audio_data);
        values.audio_bass = now.bass;
        values.audio_mid = now.mid;
        values.audio_treble = now.treble;
        values.audio_volume = now.volume;
    }
    if (multipass_) {
        multipass_->draw(post_pass ? fbo_ : output_framebuffer, width_, height_, values);
    } else {
        glUseProgram(program_);
        set_effect_uniforms(UniformLocations::of(program_), width_, height_, resolution_components_,
                            values, audio_data != nullptr);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        glUseProgram(0);
    }

    if (!post_pass) return;
    glBindFramebuffer(GL_FRAMEBUFFER, output_framebuffer);
    glViewport(0, 0, width_, height_);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(post_program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fbo_tex_);
    const GLint tex = glGetUniformLocation(post_program_, "uTex");
    if (tex != -1) glUniform1i(tex, 0);
    const PostPulses pulses = post_pulses(audio, s, time_);
    set_post_float(post_program_, "uZoomPulse", pulses.zoom);
    set_post_float(post_program_, "uWarpPulse", pulses.warp);
    set_post_float(post_program_, "uChromaPulse", pulses.chroma);
    set_post_float(post_program_, "uShakeX", pulses.shake_x);
    set_post_float(post_program_, "uShakeY", pulses.shake_y);
    set_post_float(post_program_, "uPTime", pulses.time);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glUseProgram(0);
}

void ShaderRenderer::cleanup() {
    multipass_.reset();
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (program_ != 0) glDeleteProgram(program_);
    if (post_program_ != 0) glDeleteProgram(post_program_);
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (fbo_tex_ != 0) glDeleteTextures(1, &fbo_tex_);
    vbo_ = vao_ = program_ = post_program_ = fbo_ = fbo_tex_ = 0;
    initialized_ = false;
}

}  // namespace orbalune::gl
