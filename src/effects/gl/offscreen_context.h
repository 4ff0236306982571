// A window-less OpenGL 3.3 core context (EGL on Mesa's surfaceless platform),
// for rendering effects without any display: thumbnails, shader checks,
// benchmarks, tests, and the settings window's previews when the windowing
// system gives no context (several may exist at once, one per thread).
// Rendering goes into a RenderTarget of the caller's size. Where EGL does not
// exist (Windows) the context is never `ok()`.
#pragma once

#include <string>

#include "effects/gl/render_target.h"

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

}  // namespace orbalune::gl
