#include "platform/compositing.h"

#include <X11/Xlib.h>

#include <string>

namespace orbalune::platform {

bool desktop_composites() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.c_str(), False);
    const bool composed = XGetSelectionOwner(display, selection) != None;
    XCloseDisplay(display);
    return composed;
}

}  // namespace orbalune::platform
