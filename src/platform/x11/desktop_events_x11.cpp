#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/desktop_events.h"
#include "platform/platform.h"

namespace orbalune::platform {
namespace {

class X11DesktopEvents final : public DesktopEvents {
public:
    ~X11DesktopEvents() override { stop(); }

    void report_stacking(bool on) override { report_stacking_ = on; }

    bool start(std::function<void(DesktopChange)> on_change) override {
        stop();
        initialise();
        dpy_ = XOpenDisplay(nullptr);
        if (dpy_ == nullptr) return false;
        stop_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (stop_fd_ < 0) {
            XCloseDisplay(dpy_);
            dpy_ = nullptr;
            return false;
        }
        root_ = DefaultRootWindow(dpy_);
        net_active_window_ = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
        net_wm_state_ = XInternAtom(dpy_, "_NET_WM_STATE", False);
        XSelectInput(dpy_, root_,
                     PropertyChangeMask | StructureNotifyMask |
                         (report_stacking_ ? SubstructureNotifyMask : NoEventMask));
        int error_base = 0;
        have_randr_ = XRRQueryExtension(dpy_, &randr_event_base_, &error_base) != 0;
        if (have_randr_)
            XRRSelectInput(dpy_, root_,
                           RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask |
                               RROutputChangeNotifyMask);
        follow_active_window();
        XFlush(dpy_);
        on_change_ = std::move(on_change);
        thread_ = std::thread([this] { run(); });
        return true;
    }

    void stop() override {
        if (thread_.joinable()) {
            const uint64_t one = 1;
            [[maybe_unused]] auto n = ::write(stop_fd_, &one, sizeof one);
            thread_.join();
        }
        if (stop_fd_ >= 0) ::close(stop_fd_);
        stop_fd_ = -1;
        if (dpy_ != nullptr) XCloseDisplay(dpy_);
        dpy_ = nullptr;
        active_ = 0;
    }

private:
    // Watches the window that is active now (and stops watching the last).
    void follow_active_window() {
        Window now = 0;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy_, root_, net_active_window_, 0, 1, False, XA_WINDOW, &type,
                               &format, &count, &remaining, &data) == Success &&
            data != nullptr) {
            if (format == 32 && count == 1) now = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
            XFree(data);
        }
        if (now == active_) return;
        // A vanished window gives BadWindow, which the process's handler
        // counts and ignores.
        if (active_ != 0) XSelectInput(dpy_, active_, NoEventMask);
        active_ = now;
        if (active_ != 0) XSelectInput(dpy_, active_, PropertyChangeMask | StructureNotifyMask);
    }

    void run() {
        pollfd fds[2] = {{ConnectionNumber(dpy_), POLLIN, 0}, {stop_fd_, POLLIN, 0}};
        while (true) {
            while (XPending(dpy_) > 0) {
                XEvent event;
                XNextEvent(dpy_, &event);
                handle(event);
            }
            fds[0].revents = fds[1].revents = 0;
            if (::poll(fds, 2, -1) < 0) continue;  // EINTR
            if (fds[1].revents != 0) return;
            if (fds[0].revents & (POLLERR | POLLHUP)) return;  // the display went away
        }
    }

    void handle(const XEvent& event) {
        if (have_randr_ && (event.type == randr_event_base_ + RRScreenChangeNotify ||
                            event.type == randr_event_base_ + RRNotify)) {
            XRRUpdateConfiguration(const_cast<XEvent*>(&event));
            on_change_(DesktopChange::monitors);
            return;
        }
        switch (event.type) {
            case PropertyNotify:
                if (event.xproperty.window == root_ && event.xproperty.atom == net_active_window_) {
                    follow_active_window();
                    on_change_(DesktopChange::foreground);
                } else if (event.xproperty.window == active_ &&
                           event.xproperty.atom == net_wm_state_) {
                    on_change_(DesktopChange::foreground);
                }
                break;
            case ConfigureNotify:
                if (event.xconfigure.window == root_)
                    on_change_(DesktopChange::monitors);
                else if (event.xconfigure.window == active_)
                    on_change_(DesktopChange::foreground);
                else if (event.xconfigure.event == root_)
                    on_change_(DesktopChange::stacking);  // a top-level window moved or was restacked
                break;
            case MapNotify:
                if (event.xmap.event == root_) on_change_(DesktopChange::stacking);
                break;
            case UnmapNotify:
            case DestroyNotify:
                if (event.xany.window == active_) on_change_(DesktopChange::foreground);
                break;
            default:
                break;
        }
    }

    Display* dpy_ = nullptr;
    int stop_fd_ = -1;
    Window root_ = 0;
    Window active_ = 0;
    Atom net_active_window_ = None, net_wm_state_ = None;
    bool have_randr_ = false;
    bool report_stacking_ = false;
    int randr_event_base_ = 0;
    std::function<void(DesktopChange)> on_change_;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<DesktopEvents> make_desktop_events() { return std::make_unique<X11DesktopEvents>(); }

}  // namespace orbalune::platform
