// The system's own moving, sizing and snapping for a window that draws its
// own title bar and edges.
#pragma once

#include <cstdint>
#include <functional>

namespace orbalune::platform {

// What lies under a point of the window, as the window draws it.
enum class FrameHit {
    client,           // the window's own content (its controls get the click)
    caption,          // empty title bar: drags move the window, a double click maximises
    maximize_button,  // the drawn maximise / restore button
    left,
    right,
    top,
    bottom,
    top_left,
    top_right,
    bottom_left,
    bottom_right,
};

struct NativeFrameHooks {
    // What lies at a point given in the window's client area, in physical
    // pixels. Called on the window's thread for each pointer move over it.
    std::function<FrameHit(int x, int y)> hit_test;
    // A press and release on the maximise button.
    std::function<void()> maximize_clicked;
    // The pointer entered (true) or left (false) the maximise button, which
    // then receives no pointer events of its own.
    std::function<void(bool)> maximize_hovered;
};

// Hands moving, sizing and maximising of a frameless top-level window to the
// system, with the window still drawing everything itself.
// Windows: the window gets a sizing frame, caption, system menu and
// minimise/maximise boxes in its style (so Aero Snap, Win+arrow keys and the
// Snap Layouts of the maximise button work) while its client area stays the
// whole window; the hooks answer the system's hit tests. The styles come back
// whenever something else rewrites the window's style. Returns true then.
// X11: nothing is done and false is returned; the window asks the window
// manager to move or resize it (_NET_WM_MOVERESIZE) at each drag instead.
bool install_native_frame(std::uintptr_t native_window, NativeFrameHooks hooks);

// Undoes install_native_frame (the window may live on without it). Windows
// also undo it when the window is destroyed.
void remove_native_frame(std::uintptr_t native_window);

}  // namespace orbalune::platform
