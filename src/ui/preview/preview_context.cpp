#include "ui/preview/preview_context.h"

// Before Qt's OpenGL headers, which include the system's GL/gl.h on Windows.
#include <epoxy/gl.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include "effects/gl/offscreen_context.h"

namespace orbalune::ui {
namespace {

QSurfaceFormat preview_format() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    return format;
}

}  // namespace

std::unique_ptr<QOffscreenSurface> PreviewContext::make_surface() {
    if (QGuiApplication::instance() == nullptr) return nullptr;
    // Platforms without a windowing system (tests, tools) draw through the
    // window-less context: the offscreen platform would otherwise take
    // OpenGL from whatever X display happens to be named at that moment.
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") return nullptr;
    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(preview_format());
    surface->create();
    return surface;
}

PreviewContext::PreviewContext(QOffscreenSurface* surface) {
    if (try_qt(surface)) return;
    auto headless = std::make_unique<gl::OffscreenContext>();
    if (headless->ok()) {
        headless_ = std::move(headless);
        return;
    }
    error_ += (error_.empty() ? "" : "; ") + headless->error();
}

bool PreviewContext::try_qt(QOffscreenSurface* surface) {
    if (surface == nullptr || !surface->isValid()) {
        error_ = "no OpenGL surface from the windowing system";
        return false;
    }
    // The context belongs to this (the preview) thread from its creation on.
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(preview_format());
    if (!context->create()) {
        error_ = "no OpenGL context from the windowing system";
        return false;
    }
    const QSurfaceFormat got = context->format();
    if (got.version() < qMakePair(3, 3) || got.renderableType() != QSurfaceFormat::OpenGL) {
        error_ = "the windowing system's OpenGL is older than 3.3 (" +
                 std::to_string(got.majorVersion()) + "." + std::to_string(got.minorVersion()) +
                 ")";
        return false;
    }
    if (!context->makeCurrent(surface)) {
        error_ = "the windowing system's OpenGL context cannot be made current";
        return false;
    }
    qt_ = std::move(context);
    return true;
}

PreviewContext::~PreviewContext() {
    if (qt_) qt_->doneCurrent();
}

std::string PreviewContext::kind() const {
    if (qt_) return "windowing system";
    if (headless_) return "window-less EGL";
    return {};
}

std::string PreviewContext::renderer() const {
    if (!ok()) return {};
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return text ? text : "";
}

}  // namespace orbalune::ui
