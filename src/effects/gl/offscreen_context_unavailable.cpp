// Systems without EGL (Windows): there is no window-less context; callers
// use the windowing system's own (the settings window's previews) instead.
#include "effects/gl/offscreen_context.h"

namespace orbalune::gl {

OffscreenContext::OffscreenContext() : error_("no window-less OpenGL (EGL) on this system") {}

OffscreenContext::~OffscreenContext() = default;

std::string OffscreenContext::renderer() const {
    return {};
}

}  // namespace orbalune::gl
