// The system side of an overlay window: always on top, no taskbar entry,
// clicks land on it, whole-window opacity and, where the system has it,
// exclusion from screen capture.
#pragma once

#include <cstdint>

#include "platform/rect.h"

namespace orbalune::platform {

// A window as the system knows it: X11 display connection and window id, or
// (display null) a Windows HWND.
struct NativeWindow {
    void* display = nullptr;
    std::uintptr_t window = 0;
    bool valid() const { return window != 0; }
};

// Makes a freshly created, not yet shown window an overlay at `rect`, fully
// transparent. The window never takes the foreground by being shown (the
// caller shows it without activation too).
// Windows: adds WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED |
// WS_EX_NOACTIVATE (never WS_EX_TRANSPARENT) and answers WM_MOUSEACTIVATE
// with MA_NOACTIVATE, so a click on it leaves the foreground where it is;
// alpha 0; SetWindowPos just below the system widget's window when one is
// shown, else HWND_TOPMOST, (rect, SWP_SHOWWINDOW | SWP_NOACTIVATE); then,
// from Windows 10 build 19041 on
// (RtlGetVersion), SetWindowDisplayAffinity(17); whether exclusion is active
// is logged once per process, and a refusal changes nothing else.
// X11: _NET_WM_STATE_ABOVE, _NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER, _NET_WM_USER_TIME 0 (not focused when mapped;
// a click still focuses it)
// and opacity 0, all set before the window is mapped (the caller shows it
// afterwards). Capture exclusion does not exist on X11 and is left out.
void prepare_overlay_window(const NativeWindow& window, const Rect& rect);

// Whole-window alpha 0..255 (clamped). X11: _NET_WM_WINDOW_OPACITY, which
// only a compositing manager shows; flushed at once.
void set_overlay_alpha(const NativeWindow& window, int alpha);

}  // namespace orbalune::platform
