// The OpenGL context a preview thread draws with: the one the windowing
// system's real driver gives through Qt (WGL on Windows; GLX or EGL with the
// installed driver on X11, so a graphics card previews on itself), or, where
// the windowing system gives none (Qt's offscreen platform in tests and
// tools), Mesa's window-less EGL context.
//
//     auto surface = PreviewContext::make_surface();   // user-interface thread
//     ... on the preview thread:
//     PreviewContext context(surface.get());           // made current here
//     if (!context.ok()) log(context.error());
//     ... draw into a gl::RenderTarget ...
//     // destroy `context` on this thread, then `surface` on the user-interface thread
#pragma once

#include <memory>
#include <string>

class QOffscreenSurface;
class QOpenGLContext;

namespace orbalune::gl {
class OffscreenContext;
}

namespace orbalune::ui {

class PreviewContext {
public:
    // The surface Qt requires to be made on the user-interface thread; null
    // when there is no application object.
    static std::unique_ptr<QOffscreenSurface> make_surface();

    // Creates a 3.3 core context on the calling thread and makes it current
    // there. `surface` may be null (only the window-less context is tried).
    explicit PreviewContext(QOffscreenSurface* surface);
    ~PreviewContext();
    PreviewContext(const PreviewContext&) = delete;
    PreviewContext& operator=(const PreviewContext&) = delete;

    bool ok() const { return qt_ != nullptr || headless_ != nullptr; }
    // Why neither context could be had.
    const std::string& error() const { return error_; }
    // "windowing system" or "window-less EGL", and the driver's renderer name.
    std::string kind() const;
    std::string renderer() const;

private:
    bool try_qt(QOffscreenSurface* surface);

    std::unique_ptr<QOpenGLContext> qt_;
    std::unique_ptr<gl::OffscreenContext> headless_;
    std::string error_;
};

}  // namespace orbalune::ui
