#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "config/settings.h"
#include "effects/gl/effect_program.h"
#include "effects/gl/gl_program.h"
#include "effects/gl/post_process_shader.h"
#include "effects/shader_contract.h"
#include "effects/shader_forms.h"
#include "effects/shader_lookup.h"
#include "effects/shader_text.h"
#include "effects/shader_uniforms.h"
#include "overlay/child/child_control.h"
#include "overlay/child/overlay_process.h"
#include "overlay/child/overlay_sdl_window.h"
#include "overlay/fade.h"
#include "overlay/frame_limiter.h"
#include "overlay/overlay_child.h"
#include "platform/child_process.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "platform/shared_block.h"
#include "platform/utf8_path.h"

namespace orbalune {
namespace {

void say(const std::string& line) { platform::log_error(line); }

struct PostUniforms {
    GLint tex, zoom, warp, shake_x, shake_y, chroma, time;

    // Without a program (no post pass) every location is -1.
    explicit PostUniforms(GLuint p)
        : tex(find(p, "uTex")),
          zoom(find(p, "uZoomPulse")),
          warp(find(p, "uWarpPulse")),
          shake_x(find(p, "uShakeX")),
          shake_y(find(p, "uShakeY")),
          chroma(find(p, "uChromaPulse")),
          time(find(p, "uPTime")) {}
    static GLint find(GLuint p, const char* name) {
        return p == 0 ? -1 : glGetUniformLocation(p, name);
    }
};

void set_float(GLint location, float value) {
    if (location != -1) glUniform1f(location, value);
}

AudioLevels read_audio(const platform::SharedBlock& block) {
    return {block.read(0), block.read(1), block.read(2), block.read(3)};
}

using Clock = std::chrono::steady_clock;

constexpr int CONTROL_POLL_MS = 250;
// The shortest blend of the effect's first frames into the black.
constexpr auto BLEND_IN = std::chrono::milliseconds(250);

// Black at a given strength, drawn over the effect while it blends in.
constexpr const char* COVER_FRAGMENT_SHADER =
    "#version 330 core\n"
    "uniform float uCover;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(0.0, 0.0, 0.0, uCover); }\n";
constexpr int EASE_FRAME_MS = 16;

void end_window(SDL_GLContext context, SDL_Window* window) {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

// An effect that cannot be shown: the monitor stays covered in black, drawn
// again only when the window system asks, until the overlay is ended.
int run_black(SDL_GLContext context, SDL_Window* window, const platform::NativeWindow& native,
              ChildControl& control, int width, int height, int transition_ms) {
    const auto draw = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    };
    draw();
    for (bool running = true; running;) {
        const bool easing = control.follow_opacity(native);
        const WaitedEvents seen = wait_for_events(easing ? EASE_FRAME_MS : CONTROL_POLL_MS);
        if (seen.redraw) draw();
        running = !seen.quit;
    }
    fade_transition(native, control.alpha(), 0, transition_ms);
    end_window(context, window);
    return 0;
}

}  // namespace

int run_opengl_overlay(const OverlayStartValues& v) {
    const int width = std::max(1, v.monitor.width), height = std::max(1, v.monitor.height);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // OpenGL 3.3 core, as the shaders are written for: without asking, WGL
    // gives a legacy context. Mesa (GLX, EGL) gives core contexts alike.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = create_overlay_window(v.monitor, SDL_WINDOW_OPENGL);
    if (window == nullptr) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        // No OpenGL here: the monitor is covered in black by the plain renderer.
        const std::string error = std::string("no OpenGL context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        ChildControl(v, 0).report("Shader compilation error: " + error, error);
        OverlayStartValues black = v;
        black.mode = "solid_black";
        return run_plain_overlay(black);
    }
    // The vertical sync request; a driver that refuses keeps its default.
    SDL_GL_SetSwapInterval(v.vsync ? 1 : 0);

    const int alpha = final_alpha(v.opacity);
    ChildControl control(v, alpha);
    platform::OverlayStacking stacking;
    const platform::NativeWindow native = show_overlay_window(window, v.monitor, control, stacking);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    // The fade to black runs beside the effect's build, which can take a
    // few tenths of a second; the effect then blends in over the black.
    const FadePlan plan = fade_plan(0, alpha, v.transition_ms);
    const Clock::time_point fade_end = Clock::now() + std::chrono::milliseconds(std::max(0, v.transition_ms));
    platform::OverlayFade fade;
    fade.start(native, plan.alphas, plan.step_ms);
    const GlProgramResult cover = build_gl_program(OVERLAY_VERTEX_SHADER, COVER_FRAGMENT_SHADER);
    const GLint cover_amount = cover.program != 0 ? glGetUniformLocation(cover.program, "uCover") : -1;

    const auto fall_back = [&](const std::string& line, const std::string& reason) {
        fade.wait();
        if (cover.program != 0) glDeleteProgram(cover.program);
        control.report(line, reason);
        return run_black(context, window, native, control, width, height, v.transition_ms);
    };
    const auto shader_path = get_shader_path(v.mode, custom_shader_dir_path());
    if (!shader_path)
        return fall_back("Shader not found: " + v.mode, "its shader file was not found");
    const ShaderText source = read_shader_text(*shader_path);
    if (!source.ok) return fall_back("Shader compilation error: " + source.error, source.error);
    const PreparedShader prepared = prepare_overlay_shader(source.text);
    if (!prepared.ok) return fall_back("Shader compilation error: " + prepared.error, prepared.error);
    const GlProgramResult effect = build_gl_program(OVERLAY_VERTEX_SHADER, prepared.text);
    if (effect.program == 0)
        return fall_back("Shader compilation error: " + effect.error, effect.first_error);

    static constexpr float QUAD[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint vbo = 0, vao = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof QUAD, QUAD, GL_STATIC_DRAW);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    const gl::UniformLocations uniforms = gl::UniformLocations::of(effect.program);
    control.report_started();
    // Speed, audio strength and palette: from the start values, then from the
    // control block whenever the main process changes them.
    platform::LiveTuning tuning = live_tuning(v);

    // The post pass is built the first time the audio strength asks for it.
    GLuint post_program = 0;
    bool post_tried = false;
    const auto want_post_pass = [&] {
        if (tuning.audio_react_strength <= POST_PASS_THRESHOLD) return false;
        if (!post_tried) {
            post_tried = true;
            const GlProgramResult post = build_gl_program(POST_VERTEX_SHADER, POST_FRAGMENT_SHADER);
            if (post.program == 0) say("Post-process shader compilation error: " + post.error);
            post_program = post.program;
        }
        return post_program != 0;
    };
    std::optional<PostUniforms> post_uniforms;

    // The offscreen target, made when a reduced render scale or the post pass
    // first needs it.
    const RenderSize render = render_size(width, height, v.render_scale);
    const bool scaled = clamp_render_scale(v.render_scale) < 0.999;
    GLuint texture = 0, framebuffer = 0;
    const auto make_offscreen = [&] {
        if (framebuffer != 0) return;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, render.width, render.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    };

    std::unique_ptr<platform::SharedBlock> audio_block;
    if (v.audio_block) audio_block = platform::SharedBlock::open(*v.audio_block);

    // Benchmarks name a folder in ORBALUNE_FRAME_LOG to get each frame's end
    // (steady clock, microseconds) in frames-<pid>.txt there. Written as it
    // goes: the manager ends a child without notice.
    std::ofstream frame_log;
    if (const auto folder = platform::environment_variable("ORBALUNE_FRAME_LOG"))
        frame_log.open(path_from_utf8(*folder) /
                       ("frames-" + std::to_string(platform::current_process_id()) + ".txt"));
    long logged_frames = 0;

    FrameLimiter limiter(v.fps);
    double dt = 0.0, t = 0.0;
    GLint frame_number = 0;
    bool faded = false;
    // From the end of the first frame (the driver finishes building the
    // program on its first draw) the black cover thins out over the rest of
    // the fade, and never quicker than BLEND_IN.
    std::optional<Clock::time_point> blend_start;
    Clock::time_point blend_end{};
    bool blending = cover.program != 0;
    for (bool running = true; running;) {
        running = !take_events_until_quit();
        if (!faded && Clock::now() >= fade_end) {
            fade.wait();
            faded = true;
        }
        if (faded) control.follow_opacity(native);
        if (const auto changed = control.take_tuning()) tuning = *changed;
        const double s = tuning.audio_react_strength;
        const bool post_pass = want_post_pass();
        if (post_pass && !post_uniforms) post_uniforms.emplace(post_program);
        const bool offscreen = scaled || post_pass;
        if (offscreen) make_offscreen();

        AudioLevels audio;
        if (audio_block && s > 0) audio = read_audio(*audio_block);
        t += dt * tuning.speed * (1.0 + tempo_boost(audio, s));

        if (offscreen) {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, render.width, render.height);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
        }
        glClear(GL_COLOR_BUFFER_BIT);

        glUseProgram(effect.program);
        gl::EffectUniforms values;
        values.time = static_cast<float>(t);
        values.time_delta = static_cast<float>(dt);
        values.frame = frame_number++;
        values.palette_mix = tuning.palette_mix;
        for (std::size_t i = 0; i < values.colors.size(); ++i)
            for (std::size_t c = 0; c < 3; ++c) values.colors[i][c] = tuning.colors[i][c];
        values.saturation = tuning.saturation;
        values.hue_shift = tuning.hue_shift;
        values.brightness = tuning.brightness;
        values.audio_react_strength = static_cast<float>(s);
        if (audio_block) {
            const AudioLevels now = read_audio(*audio_block);
            values.audio_bass = now.bass;
            values.audio_mid = now.mid;
            values.audio_treble = now.treble;
            values.audio_volume = now.volume;
        }
        gl::set_effect_uniforms(uniforms, render.width, render.height,
                                prepared.resolution_components, values, audio_block != nullptr);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

        if (post_pass) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
            glClear(GL_COLOR_BUFFER_BIT);
            glUseProgram(post_program);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
            if (post_uniforms->tex != -1) glUniform1i(post_uniforms->tex, 0);
            const PostPulses pulses = post_pulses(audio, s, t);
            set_float(post_uniforms->zoom, pulses.zoom);
            set_float(post_uniforms->warp, pulses.warp);
            set_float(post_uniforms->shake_x, pulses.shake_x);
            set_float(post_uniforms->shake_y, pulses.shake_y);
            set_float(post_uniforms->chroma, pulses.chroma);
            set_float(post_uniforms->time, pulses.time);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        } else if (offscreen) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, render.width, render.height, 0, 0, width, height,
                              GL_COLOR_BUFFER_BIT, GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        if (blending) {
            const auto now = Clock::now();
            const double shown =
                blend_start ? std::chrono::duration<double>(now - *blend_start) /
                                  std::chrono::duration<double>(blend_end - *blend_start)
                            : 0.0;
            if (shown >= 1.0) {
                blending = false;
            } else {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glViewport(0, 0, width, height);
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glUseProgram(cover.program);
                glUniform1f(cover_amount, static_cast<float>(1.0 - std::max(0.0, shown)));
                glBindVertexArray(vao);
                glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
                glDisable(GL_BLEND);
            }
        }
        SDL_GL_SwapWindow(window);
        if (!blend_start) {
            blend_start = Clock::now();
            blend_end = *blend_start + std::max<Clock::duration>(fade_end - *blend_start, BLEND_IN);
        }
        if (frame_log.is_open()) {
            frame_log << std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count()
                      << '\n';
            if (++logged_frames % 16 == 0) frame_log.flush();
        }
        dt = limiter.tick();
    }

    fade.wait();
    fade_transition(native, control.alpha(), 0, v.transition_ms);
    if (cover.program != 0) glDeleteProgram(cover.program);
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (texture != 0) glDeleteTextures(1, &texture);
    if (post_program != 0) glDeleteProgram(post_program);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(effect.program);
    SDL_GL_DeleteContext(context);
    stacking.stop();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace orbalune
