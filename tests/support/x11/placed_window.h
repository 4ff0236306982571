// A stand-in game for desktop tests: a plain top-level window of one colour,
// class "Game", at the position and size the user asked for (USPosition,
// USSize), so that every window manager keeps it there instead of placing
// it by its own rule. Mapped and synced.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orbalune::testing {

inline Window map_placed_window(Display* dpy, int x, int y, int width, int height,
                                unsigned long colour) {
    const Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), x, y, static_cast<unsigned>(width),
                                         static_cast<unsigned>(height), 0, 0, colour);
    XClassHint hint{const_cast<char*>("game"), const_cast<char*>("Game")};
    XSetClassHint(dpy, w, &hint);
    XStoreName(dpy, w, "game");
    XSizeHints place{};
    place.flags = USPosition | USSize;
    place.x = x;
    place.y = y;
    place.width = width;
    place.height = height;
    XSetWMNormalHints(dpy, w, &place);
    XMapWindow(dpy, w);
    XSync(dpy, False);
    return w;
}

}  // namespace orbalune::testing
