#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "platform/overlay_window.h"

namespace orbalune::platform {
namespace {

Display* display_of(const NativeWindow& w) { return static_cast<Display*>(w.display); }

}  // namespace

void prepare_overlay_window(const NativeWindow& w, const Rect& rect) {
    Display* dpy = display_of(w);
    if (dpy == nullptr || !w.valid()) return;
    const Window window = static_cast<Window>(w.window);
    // Read by the window manager when the window is mapped: the layer above
    // normal windows, and no entry in task bars and pagers.
    Atom states[3] = {XInternAtom(dpy, "_NET_WM_STATE_ABOVE", False),
                      XInternAtom(dpy, "_NET_WM_STATE_SKIP_TASKBAR", False),
                      XInternAtom(dpy, "_NET_WM_STATE_SKIP_PAGER", False)};
    XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(states), 3);
    // A user time of 0 asks the window manager not to focus the window when
    // it is mapped: the game keeps the focus; a click still gives it.
    unsigned long user_time = 0;
    XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&user_time), 1);
    // The exact rectangle, marked as asked for by the user, so the window
    // manager maps the window there instead of placing it by its own rules
    // (for instance on the monitor that holds the active window).
    XSizeHints* hints = XAllocSizeHints();
    if (hints != nullptr) {
        hints->flags = USPosition | USSize | PMinSize | PMaxSize;
        hints->x = rect.x;
        hints->y = rect.y;
        hints->width = hints->min_width = hints->max_width = std::max(1, rect.width);
        hints->height = hints->min_height = hints->max_height = std::max(1, rect.height);
        XSetWMNormalHints(dpy, window, hints);
        XFree(hints);
    }
    XMoveResizeWindow(dpy, window, rect.x, rect.y, static_cast<unsigned>(std::max(1, rect.width)),
                      static_cast<unsigned>(std::max(1, rect.height)));
    set_overlay_alpha(w, 0);
}

void set_overlay_alpha(const NativeWindow& w, int alpha) {
    Display* dpy = display_of(w);
    if (dpy == nullptr || !w.valid()) return;
    const unsigned long a = static_cast<unsigned long>(std::clamp(alpha, 0, 255));
    // 0xffffffff is fully opaque; scale so that 255 maps onto it exactly.
    unsigned long opacity = a * 0xffffffffUL / 255UL;
    XChangeProperty(dpy, static_cast<Window>(w.window),
                    XInternAtom(dpy, "_NET_WM_WINDOW_OPACITY", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&opacity), 1);
    XFlush(dpy);
}

}  // namespace orbalune::platform
