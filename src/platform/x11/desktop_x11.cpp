#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <mutex>
#include <optional>

#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/work_area.h"

namespace orbalune::platform {
namespace {

// Reads a property of 32-bit items (windows, atoms, cardinals).
std::vector<unsigned long> read_longs(Display* dpy, Window w, Atom property, Atom type,
                                      long max_items = 64) {
    std::vector<unsigned long> values;
    Atom actual_type = None;
    int actual_format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, property, 0, max_items, False, type, &actual_type, &actual_format,
                           &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (actual_format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

class X11Desktop final : public Desktop {
public:
    X11Desktop() {
        initialise();
        dpy_ = XOpenDisplay(nullptr);
        if (dpy_ == nullptr) return;
        root_ = DefaultRootWindow(dpy_);
        net_active_window_ = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
        net_frame_extents_ = XInternAtom(dpy_, "_NET_FRAME_EXTENTS", False);
        net_wm_state_ = XInternAtom(dpy_, "_NET_WM_STATE", False);
        net_wm_state_hidden_ = XInternAtom(dpy_, "_NET_WM_STATE_HIDDEN", False);
        net_wm_state_fullscreen_ = XInternAtom(dpy_, "_NET_WM_STATE_FULLSCREEN", False);
        net_wm_state_max_vert_ = XInternAtom(dpy_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
        net_wm_state_max_horz_ = XInternAtom(dpy_, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
        net_wm_window_type_ = XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE", False);
        type_desktop_ = XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
        type_dock_ = XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE_DOCK", False);
        net_wm_pid_ = XInternAtom(dpy_, "_NET_WM_PID", False);
        net_client_list_ = XInternAtom(dpy_, "_NET_CLIENT_LIST", False);
        net_wm_strut_ = XInternAtom(dpy_, "_NET_WM_STRUT", False);
        net_wm_strut_partial_ = XInternAtom(dpy_, "_NET_WM_STRUT_PARTIAL", False);
        net_current_desktop_ = XInternAtom(dpy_, "_NET_CURRENT_DESKTOP", False);
    }
    ~X11Desktop() override {
        if (dpy_ != nullptr) XCloseDisplay(dpy_);
    }

    std::vector<MonitorInfo> monitors() override {
        std::lock_guard lock(mutex_);
        std::vector<MonitorInfo> result;
        if (dpy_ == nullptr) return result;
        int count = 0;
        XRRMonitorInfo* list = XRRGetMonitors(dpy_, root_, True, &count);
        if (list == nullptr) return result;
        // Read once for all monitors; the docks' struts only when the window
        // manager keeps no per-monitor list (this runs at every watch tick).
        const std::vector<unsigned long> listed = listed_work_areas();
        std::optional<std::vector<Strut>> reserved;
        for (int i = 0; i < count; ++i) {
            std::string name;
            if (char* text = list[i].name != None ? XGetAtomName(dpy_, list[i].name) : nullptr) {
                name = text;
                XFree(text);
            }
            const Rect rect{list[i].x, list[i].y, list[i].width, list[i].height};
            std::optional<Rect> area = listed_work_area(rect, listed);
            if (!area) {
                if (!reserved) reserved = struts();
                area = monitor_work_area(rect, DisplayWidth(dpy_, DefaultScreen(dpy_)),
                                         DisplayHeight(dpy_, DefaultScreen(dpy_)), *reserved);
            }
            result.push_back({rect, list[i].primary != 0, std::move(name), *area});
        }
        XRRFreeMonitors(list);
        return result;
    }

    std::optional<ForegroundWindow> foreground_window() override {
        std::lock_guard lock(mutex_);
        if (dpy_ == nullptr) return std::nullopt;
        const auto active = read_longs(dpy_, root_, net_active_window_, XA_WINDOW);
        if (!active.empty() && active[0] != 0) return describe(active[0]);
        // No active window for the window manager: the keyboard is with a
        // window it does not manage (an overlay the user clicked), or nowhere.
        Window focus = None;
        int revert = 0;
        XGetInputFocus(dpy_, &focus, &revert);
        if (focus == None || focus == PointerRoot || focus == root_) return std::nullopt;
        return describe(focus);
    }

    std::optional<ForegroundWindow> window(std::uintptr_t handle) override {
        std::lock_guard lock(mutex_);
        if (dpy_ == nullptr || handle == 0) return std::nullopt;
        return describe(static_cast<Window>(handle));
    }

private:
    // The window manager's per-monitor work areas for the current desktop
    // (_GTK_WORKAREAS_Dn, the lock held); empty where it keeps none.
    // _NET_WORKAREA is one rectangle for all monitors, so a panel on one
    // monitor would cut them all: without the list, a monitor's work area is
    // the monitor less the space the docks reserve, as the window manager
    // itself computes it.
    std::vector<unsigned long> listed_work_areas() {
        const auto current = read_longs(dpy_, root_, net_current_desktop_, XA_CARDINAL);
        const std::string name = "_GTK_WORKAREAS_D" + std::to_string(current.empty() ? 0 : current[0]);
        const Atom atom = XInternAtom(dpy_, name.c_str(), True);
        if (atom == None) return {};
        return read_longs(dpy_, root_, atom, XA_CARDINAL, 4 * 64);
    }

    // The space the managed windows reserve at the screen's edges (the lock
    // held): _NET_WM_STRUT_PARTIAL, else the older _NET_WM_STRUT.
    std::vector<Strut> struts() {
        const int width = DisplayWidth(dpy_, DefaultScreen(dpy_));
        const int height = DisplayHeight(dpy_, DefaultScreen(dpy_));
        std::vector<Strut> struts;
        for (unsigned long client : read_longs(dpy_, root_, net_client_list_, XA_WINDOW, 4096)) {
            auto values = read_longs(dpy_, client, net_wm_strut_partial_, XA_CARDINAL);
            if (values.size() != 12) values = read_longs(dpy_, client, net_wm_strut_, XA_CARDINAL);
            if (const auto strut = strut_from_values(values, width, height)) struts.push_back(*strut);
        }
        return struts;
    }

    // A window's rectangle, class, state and owner (the lock held). A window
    // that no longer exists fails XGetWindowAttributes (the error is counted,
    // not fatal).
    std::optional<ForegroundWindow> describe(Window w) {

        XWindowAttributes attrs;
        if (!XGetWindowAttributes(dpy_, w, &attrs)) return std::nullopt;
        int x = 0, y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(dpy_, w, root_, 0, 0, &x, &y, &child)) return std::nullopt;

        ForegroundWindow info;
        info.handle = w;
        // A window without WM_CLASS is still a window (some games set none):
        // its class name is empty rather than the query failing.
        XClassHint hint{};
        if (XGetClassHint(dpy_, w, &hint)) {
            if (hint.res_class != nullptr) info.class_name = hint.res_class;
            if (hint.res_name != nullptr) XFree(hint.res_name);
            if (hint.res_class != nullptr) XFree(hint.res_class);
        }
        // Outer rectangle: the client area plus its X border plus the frame
        // the window manager draws around it.
        const int bw = attrs.border_width;
        long left = 0, right = 0, top = 0, bottom = 0;
        const auto extents = read_longs(dpy_, w, net_frame_extents_, XA_CARDINAL);
        if (extents.size() == 4) {
            left = static_cast<long>(extents[0]);
            right = static_cast<long>(extents[1]);
            top = static_cast<long>(extents[2]);
            bottom = static_cast<long>(extents[3]);
        }
        info.rect = {x - bw - static_cast<int>(left), y - bw - static_cast<int>(top),
                     attrs.width + 2 * bw + static_cast<int>(left + right),
                     attrs.height + 2 * bw + static_cast<int>(top + bottom)};
        info.client_rect = {x - bw, y - bw, attrs.width + 2 * bw, attrs.height + 2 * bw};
        info.unmanaged = attrs.override_redirect != False;

        bool hidden = false, max_vert = false, max_horz = false;
        for (unsigned long atom : read_longs(dpy_, w, net_wm_state_, XA_ATOM)) {
            if (atom == net_wm_state_hidden_) hidden = true;
            if (atom == net_wm_state_fullscreen_) info.fullscreen_state = true;
            if (atom == net_wm_state_max_vert_) max_vert = true;
            if (atom == net_wm_state_max_horz_) max_horz = true;
        }
        info.maximized_both = max_vert && max_horz;
        info.minimized = hidden || attrs.map_state == IsUnmapped;
        for (unsigned long atom : read_longs(dpy_, w, net_wm_window_type_, XA_ATOM))
            if (atom == type_desktop_ || atom == type_dock_) info.shell_window = true;
        const auto pid = read_longs(dpy_, w, net_wm_pid_, XA_CARDINAL);
        if (!pid.empty()) info.process_id = static_cast<long>(pid[0]);
        return info;
    }

    std::mutex mutex_;
    Display* dpy_ = nullptr;
    Window root_ = 0;
    Atom net_active_window_ = None, net_frame_extents_ = None, net_wm_state_ = None,
         net_wm_state_hidden_ = None, net_wm_state_fullscreen_ = None,
         net_wm_state_max_vert_ = None, net_wm_state_max_horz_ = None, net_wm_window_type_ = None,
         type_desktop_ = None, type_dock_ = None, net_wm_pid_ = None, net_current_desktop_ = None,
         net_client_list_ = None, net_wm_strut_ = None, net_wm_strut_partial_ = None;
};

}  // namespace

std::unique_ptr<Desktop> make_desktop() { return std::make_unique<X11Desktop>(); }

}  // namespace orbalune::platform
