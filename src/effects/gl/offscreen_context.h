// A window-less OpenGL 3.3 core context (EGL on Mesa's surfaceless platform),
// for rendering effects without any X server: thumbnails, shader checks,
// benchmarks and the settings window's live previews (one context per preview
// thread; several may exist at once). Rendering goes into a framebuffer object of the caller's size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orbalune::gl {

class OffscreenContext {
public:
    // Creates and makes current a 3.3 core context. On failure `ok()` is false
    // and `error()` says why.
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    std::string renderer() const;

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

// An RGBA8 colour target with a framebuffer, bound while drawing.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void bind() const;
    int width() const { return width_; }
    int height() const { return height_; }
    unsigned framebuffer() const { return fbo_; }
    // Pixels top row first, 4 bytes each (RGBA).
    std::vector<std::uint8_t> read_rgba() const;

private:
    int width_;
    int height_;
    unsigned fbo_ = 0;
    unsigned texture_ = 0;
};

}  // namespace orbalune::gl
