// The system side of an overlay window: always on top, no taskbar entry,
// clicks land on it, whole-window opacity and, where the system has it,
// exclusion from screen capture.
#pragma once

#include <cstdint>
#include <vector>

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
// X11: override-redirect (no window manager moves, focuses, lists or hides
// it), WM_HINTS input false, the exact rectangle, opacity 0, and as harmless
// hints _NET_WM_STATE_ABOVE, _SKIP_TASKBAR, _SKIP_PAGER and
// _NET_WM_USER_TIME 0; all before the window is first mapped. Capture
// exclusion does not exist on X11 and is left out.
void prepare_overlay_window(const NativeWindow& window, const Rect& rect);

// Puts the prepared window on screen and waits at most `limit_ms` for it to
// be viewable; true once it is. Never waits longer, so the caller can report
// and call it again. X11: the window is mapped and raised here (the
// toolkit's own show would wait for the map notification without a limit).
// Windows: prepare_overlay_window has shown it; true at once.
bool map_overlay_window(const NativeWindow& window, int limit_ms);

// Whether the toolkit must still be told to show the window after
// map_overlay_window (Windows: SDL_ShowWindow records it, without waiting).
// X11: false; the toolkit learns it from the map notification.
bool toolkit_shows_overlay();

// The window's rectangle on the screen as the window system has it; an
// empty rectangle when it cannot be read.
Rect overlay_window_rect(const NativeWindow& window);

// A deliberate click on the overlay: gives it the keyboard focus, so that
// Escape reaches it. X11: XSetInputFocus (no window manager focuses the
// window by itself). Windows: nothing (an overlay never takes the
// foreground there, so the game keeps its keys).
void focus_overlay_window(const NativeWindow& window);

// Keeps a shown overlay above the managed (normal) windows, event-driven:
// X11: a thread on a connection of its own sleeps on the root window's
// substructure notifications and, when a window that a window manager
// manages comes above the overlay, restacks the overlay directly above the
// highest such window, so it stays below override-redirect windows (the
// system widget, menus, other overlays) and never fights them. Windows:
// nothing to do (HWND_TOPMOST).
class OverlayStacking {
public:
    OverlayStacking() = default;
    ~OverlayStacking();  // stops and joins
    OverlayStacking(const OverlayStacking&) = delete;
    OverlayStacking& operator=(const OverlayStacking&) = delete;
    // False when it cannot run (no display); the overlay is then only as
    // high as its map put it.
    bool start(const NativeWindow& window);
    void stop();

private:
    struct State;
    State* state_ = nullptr;
};

// Whole-window alpha 0..255 (clamped). X11: _NET_WM_WINDOW_OPACITY, which
// only a compositing manager shows; flushed at once.
void set_overlay_alpha(const NativeWindow& window, int alpha);

// Steps the window's alpha from `start_alpha` to `end_alpha` over
// `duration_ms` (the steps of fade_plan in overlay/fade.h, passed in as
// `alphas` with `step_ms` between them). X11: on a thread with a connection
// of its own, so the caller can build its effect meanwhile. Windows: in the
// calling thread, finished before start() returns. wait() returns once the
// last step is set.
class OverlayFade {
public:
    OverlayFade() = default;
    ~OverlayFade();  // waits
    OverlayFade(const OverlayFade&) = delete;
    OverlayFade& operator=(const OverlayFade&) = delete;
    void start(const NativeWindow& window, std::vector<int> alphas, double step_ms);
    void wait();

private:
    struct State;
    State* state_ = nullptr;
};

}  // namespace orbalune::platform
