#include <windows.h>

#include <algorithm>

#include "platform/overlay_window.h"

namespace orbalune::platform {
namespace {

// WDA_EXCLUDEFROMCAPTURE, which older SDK headers do not name.
constexpr DWORD EXCLUDE_FROM_CAPTURE = 0x11;

HWND hwnd_of(const NativeWindow& w) { return reinterpret_cast<HWND>(w.window); }

}  // namespace

void prepare_overlay_window(const NativeWindow& w, const Rect& r) {
    HWND hwnd = hwnd_of(w);
    if (hwnd == nullptr) return;
    // Topmost, no taskbar button or task-switcher entry, per-window alpha;
    // not WS_EX_TRANSPARENT, so clicks land on the overlay.
    const LONG ex_style = GetWindowLongW(hwnd, GWL_EXSTYLE);
    SetWindowLongW(hwnd, GWL_EXSTYLE, ex_style | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd, 0, 0, LWA_ALPHA);
    // Shown without taking the foreground: activating it would minimise an
    // exclusive-fullscreen game. A click still activates it.
    SetWindowPos(hwnd, HWND_TOPMOST, r.x, r.y, r.width, r.height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Systems before Windows 10 2004 refuse the value: the overlay then shows
    // in screen captures, and nothing else changes.
    SetWindowDisplayAffinity(hwnd, EXCLUDE_FROM_CAPTURE);
}

void set_overlay_alpha(const NativeWindow& w, int alpha) {
    HWND hwnd = hwnd_of(w);
    if (hwnd == nullptr) return;
    SetLayeredWindowAttributes(hwnd, 0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), LWA_ALPHA);
}

}  // namespace orbalune::platform
