#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/overlay_window.h"

namespace orbalune::platform {
namespace {

Display* display_of(const NativeWindow& w) { return static_cast<Display*>(w.display); }

// Mutter draws a shadow around every opaque override-redirect window (it
// reads no frame extents for them), which would darken the edges of the
// game's monitor next door; a window below full opacity gets none. Under
// mutter full opacity is therefore told as 254/255, which no eye can tell.
std::atomic<bool> g_shadowing_compositor{false};

bool window_manager_shadows_unmanaged_windows(Display* dpy) {
    const Window root = DefaultRootWindow(dpy);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window check = 0;
    if (XGetWindowProperty(dpy, root, XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                           False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32 && count == 1) check = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    if (check == 0) return false;
    data = nullptr;
    std::string name;
    if (XGetWindowProperty(dpy, check, XInternAtom(dpy, "_NET_WM_NAME", False), 0, 64, False,
                           XInternAtom(dpy, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        if (format == 8) name.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return name == "Mutter" || name.starts_with("GNOME Shell");
}

void set_opacity_property(Display* dpy, Window window, int alpha) {
    const unsigned long a = static_cast<unsigned long>(std::clamp(alpha, 0, 255));
    // 0xffffffff is fully opaque; scale so that 255 maps onto it exactly.
    unsigned long opacity = a * 0xffffffffUL / 255UL;
    if (a == 255 && g_shadowing_compositor) opacity = 0xfeffffffUL;
    XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_WINDOW_OPACITY", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<unsigned char*>(&opacity), 1);
    XFlush(dpy);
}

bool viewable(Display* dpy, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(dpy, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool has_wm_state(Display* dpy, Window window, Atom wm_state) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(dpy, window, wm_state, 0, 0, False, AnyPropertyType, &type,
                                          &format, &count, &remaining, &data) == Success &&
                       type != None;
    if (data != nullptr) XFree(data);
    return found;
}

// Whether the window is, or directly frames, a client that a window manager
// manages (WM_STATE, which window managers set on their clients). Some
// window managers (i3) make their frames override-redirect.
bool frames_a_client(Display* dpy, Window window, Atom wm_state) {
    if (has_wm_state(dpy, window, wm_state)) return true;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, window, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) found = has_wm_state(dpy, children[i], wm_state);
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

void prepare_overlay_window(const NativeWindow& w, const Rect& rect) {
    Display* dpy = display_of(w);
    if (dpy == nullptr || !w.valid()) return;
    const Window window = static_cast<Window>(w.window);
    // Outside the window manager altogether: it cannot move the window to
    // another monitor, focus it, list it or keep it on another workspace,
    // and a map needs no answer from it. It must be set before the first map.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(dpy, window, CWOverrideRedirect, &attributes);
    g_shadowing_compositor = window_manager_shadows_unmanaged_windows(dpy);
    // Never asks for the keyboard; a deliberate click gives it the focus
    // (focus_overlay_window).
    if (XWMHints* wm = XAllocWMHints(); wm != nullptr) {
        wm->flags = InputHint;
        wm->input = False;
        XSetWMHints(dpy, window, wm);
        XFree(wm);
    }
    // Hints for whatever reads them (pagers, compositors); no window manager
    // acts on an override-redirect window.
    Atom states[3] = {XInternAtom(dpy, "_NET_WM_STATE_ABOVE", False),
                      XInternAtom(dpy, "_NET_WM_STATE_SKIP_TASKBAR", False),
                      XInternAtom(dpy, "_NET_WM_STATE_SKIP_PAGER", False)};
    XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(states), 3);
    unsigned long user_time = 0;
    XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&user_time), 1);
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
    set_opacity_property(dpy, window, 0);
}

bool map_overlay_window(const NativeWindow& w, int limit_ms) {
    Display* dpy = display_of(w);
    if (dpy == nullptr || !w.valid()) return false;
    const Window window = static_cast<Window>(w.window);
    // Mapping a mapped window does nothing, so a second call only asks again.
    XMapRaised(dpy, window);
    XFlush(dpy);
    // Polled with round trips rather than by waiting on the map
    // notification: the toolkit reads that event from the queue itself, and
    // a wait on it has no limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (true) {
        if (viewable(dpy, window)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool toolkit_shows_overlay() { return false; }

Rect overlay_window_rect(const NativeWindow& w) {
    Display* dpy = display_of(w);
    if (dpy == nullptr || !w.valid()) return {};
    const Window window = static_cast<Window>(w.window);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(dpy, window, &attributes) == 0) return {};
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(dpy, window, attributes.root, 0, 0, &x, &y, &child)) return {};
    return {x, y, attributes.width, attributes.height};
}

void focus_overlay_window(const NativeWindow& w) {
    Display* dpy = display_of(w);
    if (dpy == nullptr || !w.valid()) return;
    XSetInputFocus(dpy, static_cast<Window>(w.window), RevertToParent, CurrentTime);
    XFlush(dpy);
}

struct OverlayStacking::State {
    Display* dpy = nullptr;
    Window root = 0, window = 0;
    Atom wm_state = None;
    int stop_fd = -1;
    std::thread thread;

    // Restacks the overlay directly above the highest viewable managed
    // window that is above it (a window that is not override-redirect, or
    // one that frames a managed client). Other override-redirect windows
    // above it stay there: the system widget keeps itself on top, and other
    // overlays do the same as this one, so nobody raises in turn for ever.
    void keep_above() {
        Window root_return = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(dpy, root, &root_return, &parent, &children, &count)) return;
        Window highest_managed = 0;
        bool seen_self = false;
        for (unsigned int i = 0; i < count; ++i) {
            if (children[i] == window) {
                seen_self = true;
                continue;
            }
            if (!seen_self) continue;
            XWindowAttributes a{};
            // A window gone meanwhile gives BadWindow, which the process's
            // handler counts and ignores.
            if (XGetWindowAttributes(dpy, children[i], &a) == 0) continue;
            if (a.map_state == IsViewable &&
                (!a.override_redirect || frames_a_client(dpy, children[i], wm_state)))
                highest_managed = children[i];
        }
        if (children != nullptr) XFree(children);
        if (!seen_self || highest_managed == 0) return;
        XWindowChanges changes{};
        changes.sibling = highest_managed;
        changes.stack_mode = Above;
        XConfigureWindow(dpy, window, CWSibling | CWStackMode, &changes);
        XSync(dpy, False);
    }

    void run() {
        keep_above();
        pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {stop_fd, POLLIN, 0}};
        while (true) {
            bool look = false;
            while (XPending(dpy) > 0) {
                XEvent event;
                XNextEvent(dpy, &event);
                if ((event.type == ConfigureNotify && event.xconfigure.event == root &&
                     event.xconfigure.window != root) ||
                    (event.type == MapNotify && event.xmap.event == root))
                    look = true;
            }
            // The look's round trips can queue further events inside Xlib,
            // where poll cannot see them: check the queue again first.
            if (look) {
                keep_above();
                continue;
            }
            fds[0].revents = fds[1].revents = 0;
            if (::poll(fds, 2, -1) < 0) continue;  // EINTR
            if (fds[1].revents != 0) return;
            if (fds[0].revents & (POLLERR | POLLHUP)) return;  // the display went away
        }
    }
};

OverlayStacking::~OverlayStacking() { stop(); }

bool OverlayStacking::start(const NativeWindow& w) {
    stop();
    if (!w.valid()) return false;
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) return false;
    const int stop_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stop_fd < 0) {
        XCloseDisplay(dpy);
        return false;
    }
    state_ = new State{dpy, DefaultRootWindow(dpy), static_cast<Window>(w.window),
                       XInternAtom(dpy, "WM_STATE", False), stop_fd, {}};
    XSelectInput(dpy, state_->root, SubstructureNotifyMask);
    XFlush(dpy);
    state_->thread = std::thread([s = state_] { s->run(); });
    return true;
}

void OverlayStacking::stop() {
    if (state_ == nullptr) return;
    const uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(state_->stop_fd, &one, sizeof one);
    if (state_->thread.joinable()) state_->thread.join();
    ::close(state_->stop_fd);
    XCloseDisplay(state_->dpy);
    delete state_;
    state_ = nullptr;
}

void set_overlay_alpha(const NativeWindow& w, int alpha) {
    Display* dpy = display_of(w);
    if (dpy == nullptr || !w.valid()) return;
    set_opacity_property(dpy, static_cast<Window>(w.window), alpha);
}

struct OverlayFade::State {
    std::thread thread;
};

OverlayFade::~OverlayFade() { wait(); }

void OverlayFade::start(const NativeWindow& w, std::vector<int> alphas, double step_ms) {
    wait();
    if (!w.valid() || alphas.empty()) return;
    const Window window = static_cast<Window>(w.window);
    state_ = new State;
    state_->thread = std::thread([window, alphas = std::move(alphas), step_ms] {
        // A connection of its own: the renderer's thread goes on using its
        // own meanwhile.
        Display* dpy = XOpenDisplay(nullptr);
        if (dpy == nullptr) return;
        const auto begin = std::chrono::steady_clock::now();
        const std::chrono::duration<double, std::milli> step(step_ms);
        for (size_t i = 0; i < alphas.size(); ++i) {
            set_opacity_property(dpy, window, alphas[i]);
            if (step_ms > 0)
                std::this_thread::sleep_until(
                    begin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                step * static_cast<double>(i + 1)));
        }
        // Done before any later opacity change on the other connection.
        XSync(dpy, False);
        XCloseDisplay(dpy);
    });
}

void OverlayFade::wait() {
    if (state_ == nullptr) return;
    if (state_->thread.joinable()) state_->thread.join();
    delete state_;
    state_ = nullptr;
}

}  // namespace orbalune::platform
