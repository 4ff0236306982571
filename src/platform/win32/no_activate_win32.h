// Top-level windows that never take the foreground: shown, clicked or
// dragged, the window in front (a game, in exclusive fullscreen too) keeps
// the foreground and the keyboard.
#pragma once

#include <windows.h>

namespace orbalune::platform {

// Adds WS_EX_NOACTIVATE and answers WM_MOUSEACTIVATE with MA_NOACTIVATE in
// front of the window's own procedure (the click still reaches the window).
// Undone when the window is destroyed. Call it on the window's thread.
void never_activate(HWND hwnd);

// Marks `hwnd` as the system widget's window, which overlays shown later go
// just below (still topmost), and finds it again: the shown one of this
// session, nullptr when there is none.
void mark_hud_window(HWND hwnd);
HWND find_hud_window();

}  // namespace orbalune::platform
