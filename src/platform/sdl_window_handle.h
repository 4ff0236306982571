// The native handle of an SDL2 window, for the overlay window facility.
// Header only: included by the SDL side of the application, never built into
// the platform library itself.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/overlay_window.h"

namespace orbalune::platform {

inline NativeWindow native_window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) return {};
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11)
        return {info.info.x11.display, static_cast<std::uintptr_t>(info.info.x11.window)};
#endif
#if defined(SDL_VIDEO_DRIVER_WINDOWS)
    if (info.subsystem == SDL_SYSWM_WINDOWS)
        return {nullptr, reinterpret_cast<std::uintptr_t>(info.info.win.window)};
#endif
    return {};
}

}  // namespace orbalune::platform
