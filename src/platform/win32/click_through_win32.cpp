#include <windows.h>

#include "platform/click_through.h"

namespace orbalune::platform {

// Called when the widget is shown and when its style or move mode changes
// (raising it again above later topmost windows is raise_hud_window's): it
// writes the style only when it differs, and asks for the topmost band only
// when the window lost it.
bool set_click_through(std::uintptr_t native_window, bool enabled) {
    HWND window = reinterpret_cast<HWND>(native_window);
    if (window == nullptr || !IsWindow(window)) return false;
    const LONG_PTR old_style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const bool was_layered = (old_style & WS_EX_LAYERED) != 0;
    LONG_PTR style = old_style | WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    if (enabled)
        style |= WS_EX_TRANSPARENT;
    else
        style &= ~static_cast<LONG_PTR>(WS_EX_TRANSPARENT);
    if (style != old_style) SetWindowLongPtrW(window, GWL_EXSTYLE, style);
    // A window made layered here has no alpha yet and would not show.
    if (!was_layered) SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    if ((old_style & WS_EX_TOPMOST) != 0 && style == old_style) return true;
    return SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE) != 0;
}

}  // namespace orbalune::platform
