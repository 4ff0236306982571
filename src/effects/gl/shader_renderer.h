// Draws an effect file for a live preview exactly as the overlay draws it:
// the same uniforms, effect clock, palette, grading, audio tempo boost and
// audio post pass. Differences from the overlay: the post pass and its
// offscreen target exist for the renderer's whole life at full size, there is
// no render scale, the vertex stage writes fragCoord, iMouse is set, uniform
// locations are looked up on every frame (the program may have changed), the
// effect time carries over when another effect is loaded, and files of the
// mainImage forms are accepted. Used only on the thread whose context is
// current.
#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "config/settings_json.h"
#include "effects/gl/multipass_renderer.h"

namespace orbalune::platform {
class SharedBlock;
}

namespace orbalune::gl {

class ShaderRenderer {
public:
    ShaderRenderer(int width, int height);
    ~ShaderRenderer() = default;
    ShaderRenderer(const ShaderRenderer&) = delete;
    ShaderRenderer& operator=(const ShaderRenderer&) = delete;

    // Written by the caller before each frame.
    std::optional<Json> palette;
    const platform::SharedBlock* audio_data = nullptr;
    float audio_react_strength = 0.0f;
    float speed = 1.0f;
    // The framebuffer a frame ends in ("the window's"); 0 is the default one.
    GLuint output_framebuffer = 0;
    // Decodes the pictures a Shadertoy project reads; without one they get
    // the grey stand-in.
    PictureLoader load_picture;

    // Makes the quad, the post program and the offscreen target; needs a
    // current 3.3 context. A second call does nothing.
    void init_gl();
    // Compiles the effect file (a Shadertoy export through the multipass
    // renderer); on failure the previous program stays and `last_error()`
    // says why.
    bool load_shader(const std::filesystem::path& path);
    const std::string& last_error() const { return last_error_; }
    // Draws one frame into the output framebuffer; dt in seconds.
    void render(double dt);
    // Releases the GL objects; call before the context goes away.
    void cleanup();

    int width() const { return width_; }
    int height() const { return height_; }
    double time() const { return time_; }
    bool has_program() const { return program_ != 0 || multipass_ != nullptr; }
    bool initialized() const { return initialized_; }

private:
    int width_, height_;
    GLuint program_ = 0;
    int resolution_components_ = 2;
    GLuint vao_ = 0, vbo_ = 0;
    double time_ = 0.0;
    int frame_ = 0;
    bool initialized_ = false;
    GLuint post_program_ = 0, fbo_ = 0, fbo_tex_ = 0;
    std::unique_ptr<MultipassRenderer> multipass_;
    std::string last_error_;
};

}  // namespace orbalune::gl
