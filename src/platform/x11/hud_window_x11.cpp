#include <X11/Xlib.h>

#include "platform/hud_window.h"

namespace orbalune::platform {
namespace {

// A connection for one call: the calls are rare (a show, a change of the
// desktop's stacking order), and a connection kept for the process would
// outlive the display it was opened on.
struct Connection {
    Display* dpy = XOpenDisplay(nullptr);
    ~Connection() {
        if (dpy != nullptr) XCloseDisplay(dpy);  // sends what is queued
    }
};

// True when `window` is the last (topmost) child of the root window.
bool is_topmost(Display* dpy, Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) return false;
    const bool top = count > 0 && children[count - 1] == window;
    if (children != nullptr) XFree(children);
    return top;
}

}  // namespace

bool prepare_hud_window(std::uintptr_t native_window) {
    Connection c;
    if (c.dpy == nullptr || native_window == 0) return false;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(c.dpy, static_cast<Window>(native_window), CWOverrideRedirect, &attributes);
    // Processed before the toolkit's own connection maps the window.
    XSync(c.dpy, False);
    return true;
}

bool raise_hud_window(std::uintptr_t native_window) {
    Connection c;
    if (c.dpy == nullptr || native_window == 0) return false;
    const Window window = static_cast<Window>(native_window);
    // Raising only when something is above it keeps the restack it causes
    // from waking the desktop watcher again and again.
    if (is_topmost(c.dpy, window)) return true;
    XRaiseWindow(c.dpy, window);
    XSync(c.dpy, False);
    return true;
}

}  // namespace orbalune::platform
