#include <windows.h>

#include "platform/hud_window.h"
#include "platform/win32/no_activate_win32.h"

namespace orbalune::platform {

bool prepare_hud_window(std::uintptr_t native_window) {
    HWND window = reinterpret_cast<HWND>(native_window);
    if (window == nullptr || !IsWindow(window)) return false;
    // A click (a drag in move mode) leaves the game in front; overlays
    // shown later go below it.
    never_activate(window);
    mark_hud_window(window);
    return true;
}

bool raise_hud_window(std::uintptr_t native_window) {
    HWND window = reinterpret_cast<HWND>(native_window);
    if (window == nullptr || !IsWindow(window)) return false;
    // Asked for again when the foreground changes, not at every redraw: a
    // topmost window made after this one (a game, an overlay) would else
    // stay above it.
    return SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER) != 0;
}

}  // namespace orbalune::platform
