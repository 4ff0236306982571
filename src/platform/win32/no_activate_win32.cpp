#include "platform/win32/no_activate_win32.h"

namespace orbalune::platform {
namespace {

// The window procedure never_activate stands in front of.
constexpr wchar_t NEXT_PROPERTY[] = L"OrbaluneNoActivateNext";

LRESULT CALLBACK no_activate_proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    auto next = reinterpret_cast<WNDPROC>(GetPropW(hwnd, NEXT_PROPERTY));
    if (next == nullptr) return DefWindowProcW(hwnd, message, w, l);
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    if (message == WM_NCDESTROY) {
        RemovePropW(hwnd, NEXT_PROPERTY);
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == no_activate_proc)
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
    }
    return CallWindowProcW(next, hwnd, message, w, l);
}

}  // namespace

void never_activate(HWND hwnd) {
    if (hwnd == nullptr || !IsWindow(hwnd)) return;
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    if (!(style & WS_EX_NOACTIVATE)) SetWindowLongPtrW(hwnd, GWL_EXSTYLE, style | WS_EX_NOACTIVATE);
    if (GetPropW(hwnd, NEXT_PROPERTY) != nullptr) return;
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    if (current == nullptr || !SetPropW(hwnd, NEXT_PROPERTY, reinterpret_cast<HANDLE>(current))) return;
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(no_activate_proc));
}

}  // namespace orbalune::platform
