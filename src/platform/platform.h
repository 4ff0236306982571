// Process-wide set-up of the platform layer; call first thing in main().
// X11: makes Xlib safe for the several threads that open displays and makes
// X protocol errors non-fatal. Windows: per-monitor DPI awareness, so window
// and monitor rectangles share one pixel space.
#pragma once

namespace orbalune::platform {

void initialise();

}  // namespace orbalune::platform

namespace orbalune::platform {

// True when windows can be shown: an X display can be opened (X11), always
// on Windows.
bool can_show_windows();

// True where the notification area may hide a new tray icon (Windows keeps
// new icons behind its overflow arrow), so that the still-running balloon
// says where to look. X11 tray hosts show every icon.
bool tray_icon_may_be_hidden();

}  // namespace orbalune::platform
