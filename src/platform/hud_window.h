// A small panel (the system widget) that stays above every other window:
// fullscreen games, always-on-top overlays and maximised windows included.
//
// X11: the window bypasses the window manager (override-redirect), so no
// window manager layer or restack puts anything above it except a window
// mapped or raised later; the owner raises it again when the desktop says the
// stacking may have changed (see desktop_events.h).
// Windows: a topmost window (HWND_TOPMOST), which the system keeps above
// normal windows; asserting it again brings it above topmost windows made
// later.
#pragma once

#include <cstdint>

namespace orbalune::platform {

// Makes a created but not yet shown top-level window a HUD window. X11: sets
// override-redirect (it must happen before the window is mapped). Windows:
// the window never takes the foreground (WS_EX_NOACTIVATE, MA_NOACTIVATE:
// clicked or dragged, the game keeps the keyboard) and is marked so that
// overlay windows shown later are inserted just below it (the topmost band
// comes with the window style). False when it could not be done.
bool prepare_hud_window(std::uintptr_t native_window);

// Puts the shown HUD window above every other top-level window, without
// activating it; does nothing when it is already the topmost one. False when
// it could not be done.
bool raise_hud_window(std::uintptr_t native_window);

}  // namespace orbalune::platform
