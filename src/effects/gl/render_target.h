// An RGBA8 colour target with a framebuffer, bound while drawing into
// whatever OpenGL context is current.
#pragma once

#include <cstdint>
#include <vector>

namespace orbalune::gl {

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
