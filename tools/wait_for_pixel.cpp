// Waits until a pixel of the X screen has (or no longer has) a colour, each
// channel within 2 of it (a compositor may blend a level in), then
// prints the wall-clock time (seconds since the epoch) at which it saw that.
// Reads one pixel with XGetImage every 2 ms, without grabbing the server, so
// the measurement itself barely delays what it measures.
//
//   wait_for_pixel X Y RRGGBB is|not TIMEOUT_SECONDS
// Exit 0 when seen, 1 on time-out, 2 on bad arguments or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool close_to(unsigned long pixel, unsigned long wanted) {
    for (int shift : {0, 8, 16}) {
        const long a = static_cast<long>((pixel >> shift) & 0xff);
        const long b = static_cast<long>((wanted >> shift) & 0xff);
        if (std::labs(a - b) > 2) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 || (std::strcmp(argv[4], "is") != 0 && std::strcmp(argv[4], "not") != 0)) {
        std::fprintf(stderr, "usage: %s X Y RRGGBB is|not TIMEOUT_SECONDS\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const unsigned long wanted = std::strtoul(argv[3], nullptr, 16);
    const bool want_match = std::strcmp(argv[4], "is") == 0;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(std::atof(argv[5]));
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) return 2;
    while (std::chrono::steady_clock::now() < deadline) {
        XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
        if (image != nullptr) {
            const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
            XDestroyImage(image);
            if (close_to(pixel, wanted) == want_match) {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("%.6f\n", std::chrono::duration<double>(now).count());
                XCloseDisplay(dpy);
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    XCloseDisplay(dpy);
    return 1;
}
