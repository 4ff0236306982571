#include "platform/win32/no_activate_win32.h"

namespace orbalune::platform {
namespace {

// The window procedure never_activate stands in front of.
constexpr wchar_t NEXT_PROPERTY[] = L"OrbaluneNoActivateNext";
// Set on the system widget's window; read from the overlay processes.
constexpr wchar_t HUD_PROPERTY[] = L"OrbaluneHudWindow";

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

BOOL CALLBACK find_marked(HWND hwnd, LPARAM found) {
    if (GetPropW(hwnd, HUD_PROPERTY) == nullptr || !IsWindowVisible(hwnd)) return TRUE;
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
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

void mark_hud_window(HWND hwnd) {
    if (hwnd != nullptr) SetPropW(hwnd, HUD_PROPERTY, reinterpret_cast<HANDLE>(1));
}

HWND find_hud_window() {
    HWND found = nullptr;
    EnumWindows(find_marked, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace orbalune::platform
