// Monitors and the foreground window of the desktop session.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace orbalune::platform {

struct MonitorInfo {
    Rect rect;  // physical pixels
    bool primary = false;
    // The system's name for it (Windows: the display device such as
    // \\.\DISPLAY1; X11: the RandR monitor's name), UTF-8; may be empty.
    std::string name{};
    // The part not taken by taskbars and panels (Windows: the monitor's work
    // area; X11: the window manager's per-monitor work area where it lists
    // one, else the monitor less the struts of the docks that end on it),
    // physical pixels; empty when unknown.
    Rect work_area{};
    // What stays the same for this monitor when the system lists the
    // monitors in another order (Windows: the monitor's device interface
    // path); "" when it cannot be read, and then the index is all there is.
    std::string identity{};
};

struct ForegroundWindow {
    std::uintptr_t handle = 0;
    std::string class_name;
    Rect rect;  // outer rectangle, frame included
    // Minimised state; nullopt when it could not be read.
    std::optional<bool> minimized;
    // True for windows the desktop shell owns whatever their class (X11: the
    // DESKTOP and DOCK window types).
    bool shell_window = false;
    // The process that owns the window (Windows: GetWindowThreadProcessId;
    // X11: _NET_WM_PID); 0 when unknown.
    long process_id = 0;
    // That process's program file name in lower case ("explorer.exe");
    // empty when unknown. Windows only (QueryFullProcessImageNameW).
    std::string process_name;
    // What the window manager says of the window, where it says anything
    // (X11: _NET_WM_STATE); Windows leaves them unset and the outer
    // rectangle alone decides.
    // The window itself without the frame drawn around it; empty when
    // unknown.
    Rect client_rect{};
    // In the window manager's fullscreen state (_NET_WM_STATE_FULLSCREEN).
    bool fullscreen_state = false;
    // Maximised both ways (_NET_WM_STATE_MAXIMIZED_VERT and _HORZ).
    bool maximized_both = false;
    // A window the window manager does not manage (X11 override-redirect):
    // it has no frame and its state properties mean nothing.
    bool unmanaged = false;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // Monitors in the order the system enumerates them.
    virtual std::vector<MonitorInfo> monitors() = 0;
    // The foreground window, or nullopt when there is none or a query failed.
    // X11: the window manager's active window; without one, the window with
    // the keyboard focus (an override-redirect overlay the user clicked).
    virtual std::optional<ForegroundWindow> foreground_window() = 0;
    // The window with this handle as it is now, or nullopt once it is gone
    // (or a query failed).
    virtual std::optional<ForegroundWindow> window(std::uintptr_t handle) = 0;
};

// The session's desktop. Never null; queries fail soft when no display exists.
std::unique_ptr<Desktop> make_desktop();

}  // namespace orbalune::platform
