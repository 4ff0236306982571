// Tells when the answer of a fullscreen check may have changed, so the watch
// loop need not wait for its next tick: the foreground window changed, or it
// moved, resized or changed state; or the monitors were added, removed or
// rearranged; or, where asked for (X11), a top-level window was mapped or
// restacked, which may have put it above the system widget. Runs on a thread
// of its own; events say only "look again".
//
// X11: on a connection of its own, `_NET_ACTIVE_WINDOW` on the root window,
// the active window's `_NET_WM_STATE` and geometry (ConfigureNotify), and
// RandR screen-change notifications; with stacking reports, maps and
// configure notifications of the root window's children.
// Windows: SetWinEventHook for EVENT_SYSTEM_FOREGROUND, focus changes that
// bring another foreground window, and location changes of the foreground
// window, and WM_DISPLAYCHANGE, on a thread with a message loop and a hidden
// top-level window (broadcasts do not reach message-only windows). Location
// changes are hooked for the foreground window's process alone, hooked again
// at each foreground change, and not at all while one of our own processes
// is in front: cursor moves and animations elsewhere wake nobody.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace orbalune::platform {

enum class DesktopChange {
    foreground,  // the foreground window, its state or its rectangle
    monitors,    // the monitor layout
    stacking,    // a top-level window was mapped or restacked (X11, when asked for)
};

class DesktopEvents {
public:
    virtual ~DesktopEvents() = default;
    // Starts reporting to `on_change`, called on the watcher's thread. False
    // when the facility is unavailable (no display); nothing runs then.
    virtual bool start(std::function<void(DesktopChange)> on_change) = 0;
    // Stops and joins the thread; nothing is reported after it returns. Safe
    // to call when not started.
    virtual void stop() = 0;
    // Where the ids of the application's own processes come from (besides
    // this one), asked on the watcher's thread at foreground changes. Set it
    // before start. Only Windows uses it.
    virtual void set_own_processes(std::function<std::vector<long>()> own) { (void)own; }
    // Also report `stacking` changes. Off by default: every move of any
    // top-level window is one. Set it before start. Only X11 uses it.
    virtual void report_stacking(bool on) { (void)on; }
};

std::unique_ptr<DesktopEvents> make_desktop_events();

}  // namespace orbalune::platform
