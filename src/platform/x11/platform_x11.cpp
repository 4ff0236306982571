#include <X11/Xlib.h>

#include <atomic>

#include "platform/platform.h"

namespace orbalune::platform {
namespace {

std::atomic<unsigned long> g_x_errors{0};

// Windows can vanish between two queries; Xlib's default handler would end
// the process on the resulting BadWindow.
int count_x_error(Display*, XErrorEvent*) {
    ++g_x_errors;
    return 0;
}

}  // namespace

void initialise() {
    static bool done = false;
    if (done) return;
    done = true;
    XInitThreads();
    XSetErrorHandler(count_x_error);
}

}  // namespace orbalune::platform

namespace orbalune::platform {

bool can_show_windows() {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) return false;
    XCloseDisplay(dpy);
    return true;
}

bool tray_icon_may_be_hidden() { return false; }

}  // namespace orbalune::platform
