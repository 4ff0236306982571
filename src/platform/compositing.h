// Whether the desktop composes windows, so that a window's transparent
// pixels show what lies behind it. Without a compositor they come out black.
#pragma once

namespace orbalune::platform {

// Asked each time (a compositor can start or stop while the program runs).
// X11: a compositing manager owns the screen's _NET_WM_CM_S<n> selection.
// Windows: the desktop is always composed (Windows 8 and later).
bool desktop_composites();

}  // namespace orbalune::platform
