#include <X11/Xlib.h>

#include "platform/platform.h"
#include "platform/pointer.h"

namespace orbalune::platform {
namespace {

class X11PointerReader final : public PointerReader {
public:
    X11PointerReader() {
        initialise();
        // Its own connection: the reading thread shares no Xlib state.
        dpy_ = XOpenDisplay(nullptr);
    }
    ~X11PointerReader() override {
        if (dpy_) XCloseDisplay(dpy_);
    }
    X11PointerReader(const X11PointerReader&) = delete;
    X11PointerReader& operator=(const X11PointerReader&) = delete;

    std::optional<Point> position() override {
        if (!dpy_) return std::nullopt;
        Window root = None, child = None;
        int root_x = 0, root_y = 0, win_x = 0, win_y = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(dpy_, DefaultRootWindow(dpy_), &root, &child, &root_x, &root_y, &win_x,
                           &win_y, &mask))
            return std::nullopt;  // on another screen of the display
        return Point{root_x, root_y};
    }

private:
    Display* dpy_ = nullptr;
};

}  // namespace

std::unique_ptr<PointerReader> make_pointer_reader() { return std::make_unique<X11PointerReader>(); }

}  // namespace orbalune::platform
