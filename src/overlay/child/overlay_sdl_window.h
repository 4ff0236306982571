// The overlay window both renderers open: borderless, exactly the monitor,
// topmost, without a taskbar entry, transparent until it fades in.
#pragma once

#include <SDL.h>

#include "detect/fullscreen_detector.h"
#include "overlay/child/child_control.h"
#include "platform/overlay_window.h"

namespace orbalune {

inline constexpr const char* OVERLAY_CAPTION = "Orbalune Overlay";

// Initialises SDL2 and creates the hidden window at the monitor's corner,
// with `flags` added (SDL_WINDOW_OPENGL for the shader renderer). Null, with
// a line on standard output, when SDL refuses.
SDL_Window* create_overlay_window(const Monitor& monitor, Uint32 flags);

// How long a map may take before the child says the overlay is not shown.
inline constexpr int MAP_LIMIT_MS = 2000;
inline constexpr const char* NOT_SHOWN_REASON = "the window manager did not show the overlay";

// Makes the window an overlay (topmost, no taskbar entry, alpha 0, capture
// exclusion where there is one), shows it without activating it and starts
// `stacking` on it. Never waits on the window system without a limit: when
// the window is not on screen within MAP_LIMIT_MS it reports
// NOT_SHOWN_REASON through `control` once and keeps asking. A window that is
// not where its monitor is, once shown, is reported too.
platform::NativeWindow show_overlay_window(SDL_Window* window, const Monitor& monitor,
                                           ChildControl& control,
                                           platform::OverlayStacking& stacking);

// Steps the window's alpha from start to end over duration_ms; blocks, and
// handles no events meanwhile.
void fade_transition(const platform::NativeWindow& window, int start_alpha, int end_alpha,
                     int duration_ms);

// Whether a quit request or an Escape key press is among the pending events.
// An idle cover leaves as the pointer comes onto its monitor: from the
// pointer's first event in the window on (during the fade-in too) the window
// is hidden, the loops end and the fade-out is skipped.
void set_leave_on_pointer(bool enabled);
bool left_for_pointer();

// A mouse press on an overlay gives it the keyboard focus (here and in
// wait_for_events), so that Escape reaches an overlay the user clicked.
bool take_events_until_quit();

struct WaitedEvents {
    bool quit = false;    // a quit request or Escape
    bool redraw = false;  // the window system lost the picture (exposed, resized, restored)
};

// Sleeps until an event arrives or `timeout_ms` passes, then takes every
// pending event.
WaitedEvents wait_for_events(int timeout_ms);

}  // namespace orbalune
