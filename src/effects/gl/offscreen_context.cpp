#include "effects/gl/offscreen_context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <mutex>

namespace orbalune::gl {
namespace {

// EGL initialises a display once per process, and one eglTerminate ends it
// for every context on it: contexts living on several threads at once share
// one count, and the last one out terminates.
std::mutex display_users_mutex;
int display_users = 0;

}  // namespace

OffscreenContext::OffscreenContext() {
    EGLDisplay display = EGL_NO_DISPLAY;
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY,
                                           nullptr);
    }
    if (display == EGL_NO_DISPLAY) {
        error_ = "no surfaceless EGL display";
        return;
    }
    {
        std::lock_guard lock(display_users_mutex);
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display, &major, &minor)) {
            error_ = "eglInitialize failed";
            return;
        }
        ++display_users;
    }
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error_ = "eglBindAPI(OpenGL) failed";
        return;
    }
    const EGLint config_attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, config_attribs, &config, 1, &count) || count < 1) {
        // Surfaceless displays without a render node list no configs at all;
        // rendering only into framebuffer objects needs none.
        if (!epoxy_has_egl_extension(display, "EGL_KHR_no_config_context")) {
            error_ = "no EGL config for desktop OpenGL";
            return;
        }
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint context_attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3,
                                      EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attribs);
    if (context == EGL_NO_CONTEXT) {
        error_ = "eglCreateContext(3.3 core) failed";
        return;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        error_ = "eglMakeCurrent without a surface failed";
        return;
    }
    context_ = context;
}

OffscreenContext::~OffscreenContext() {
    if (display_ == nullptr) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != nullptr) eglDestroyContext(display_, context_);
    eglReleaseThread();
    std::lock_guard lock(display_users_mutex);
    if (--display_users == 0) eglTerminate(display_);
}

std::string OffscreenContext::renderer() const {
    if (!ok()) return {};
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return text ? text : "";
}

}  // namespace orbalune::gl
