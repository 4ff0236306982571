#include <windows.h>

#include "platform/taskbar.h"

namespace orbalune::platform {

bool give_taskbar_button(std::uintptr_t native_window) {
    HWND window = reinterpret_cast<HWND>(native_window);
    if (window == nullptr || !IsWindow(window)) return false;
    SetLastError(0);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (style == 0 && GetLastError() != 0) return false;
    const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(WS_EX_TOOLWINDOW)) | WS_EX_APPWINDOW;
    if (wanted == style) return false;
    SetLastError(0);
    if (SetWindowLongPtrW(window, GWL_EXSTYLE, wanted) == 0 && GetLastError() != 0) return false;
    return true;
}

}  // namespace orbalune::platform
