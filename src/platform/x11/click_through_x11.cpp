#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include "platform/click_through.h"

namespace orbalune::platform {
namespace {

bool shape_input(Display* display, std::uintptr_t native_window, bool enabled) {
    int event_base = 0, error_base = 0;
    if (!XShapeQueryExtension(display, &event_base, &error_base)) return false;
    // The window manager's frame around the window takes the pointer where
    // the window does not: the window and each ancestor below the root get
    // the same input region.
    Window window = static_cast<Window>(native_window);
    for (int depth = 0; depth < 8 && window != 0; ++depth) {
        if (enabled)
            XShapeCombineRectangles(display, window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
        else
            XShapeCombineMask(display, window, ShapeInput, 0, 0, None, ShapeSet);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) break;
        if (children != nullptr) XFree(children);
        if (parent == root) break;
        window = parent;
    }
    XSync(display, False);
    return true;
}

}  // namespace

bool set_click_through(std::uintptr_t native_window, bool enabled) {
    // A connection of our own for the call (shape requests on another
    // client's window are as valid as on our own). The call is rare (a show,
    // a change of style or of move mode); a connection kept for the process
    // would outlive the display it was opened on.
    if (native_window == 0) return false;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const bool done = shape_input(display, native_window, enabled);
    XCloseDisplay(display);
    return done;
}

}  // namespace orbalune::platform
