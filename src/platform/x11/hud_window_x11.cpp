#include <X11/Xlib.h>

#include <mutex>

#include "platform/hud_window.h"

namespace orbalune::platform {
namespace {

// One connection of our own for the life of the process, shared by the
// calls below (they come from the UI thread, the lock is for safety).
std::mutex guard;
Display* display = nullptr;

Display* connection() {
    if (display == nullptr) display = XOpenDisplay(nullptr);
    return display;
}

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
    std::lock_guard<std::mutex> lock(guard);
    Display* dpy = connection();
    if (dpy == nullptr || native_window == 0) return false;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(dpy, static_cast<Window>(native_window), CWOverrideRedirect, &attributes);
    // Processed before the toolkit's own connection maps the window.
    XSync(dpy, False);
    return true;
}

bool raise_hud_window(std::uintptr_t native_window) {
    std::lock_guard<std::mutex> lock(guard);
    Display* dpy = connection();
    if (dpy == nullptr || native_window == 0) return false;
    const Window window = static_cast<Window>(native_window);
    // Raising only when something is above it keeps the restack it causes
    // from waking the desktop watcher again and again.
    if (is_topmost(dpy, window)) return true;
    XRaiseWindow(dpy, window);
    XSync(dpy, False);
    return true;
}

}  // namespace orbalune::platform
