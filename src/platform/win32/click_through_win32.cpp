#include <windows.h>

#include "platform/click_through.h"

namespace orbalune::platform {

bool set_click_through(std::uintptr_t native_window, bool enabled) {
    HWND window = reinterpret_cast<HWND>(native_window);
    if (window == nullptr || !IsWindow(window)) return false;
    LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const bool was_layered = (style & WS_EX_LAYERED) != 0;
    style |= WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    if (enabled)
        style |= WS_EX_TRANSPARENT;
    else
        style &= ~static_cast<LONG_PTR>(WS_EX_TRANSPARENT);
    SetWindowLongPtrW(window, GWL_EXSTYLE, style);
    // A window made layered here has no alpha yet and would not show.
    if (!was_layered) SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    return SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE) != 0;
}

}  // namespace orbalune::platform
