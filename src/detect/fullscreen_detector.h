// Finds the monitor, if any, that the foreground window fills.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/desktop.h"

namespace orbalune {

// A monitor's rectangle in virtual-desktop pixels.
using Monitor = platform::Rect;

// A monitor with its position in the enumeration list taken at start-up.
using IndexedMonitor = std::pair<int, Monitor>;

class FullscreenDetector {
public:
    // Window classes of the desktop shell, including the Alt+Tab switcher and
    // Task View, which cover the primary monitor while the user switches;
    // such windows never count.
    static constexpr std::array<std::string_view, 6> EXCLUDED_CLASSES = {
        "Windows.UI.Core.CoreWindow", "Progman", "WorkerW", "Shell_TrayWnd",
        "XamlExplorerHostIslandWindow", "MultitaskingViewFrame"};
    // The immersive window class is the shell's only in these processes (the
    // Start menu, search, notifications); a Store game uses it too and then
    // counts. An owner that cannot be read is taken for the shell.
    static constexpr std::string_view IMMERSIVE_CLASS = "Windows.UI.Core.CoreWindow";
    static constexpr std::array<std::string_view, 5> SHELL_PROCESSES = {
        "explorer.exe", "shellexperiencehost.exe", "startmenuexperiencehost.exe", "searchhost.exe",
        "searchapp.exe"};
    static constexpr int TOLERANCE = 10;

    // Enumerates the monitors once, now, through the given desktop.
    explicit FullscreenDetector(std::shared_ptr<platform::Desktop> desktop);
    // The same on the session's own desktop.
    FullscreenDetector();

    // A copy: the list can change (refresh_monitors) while others read it.
    std::vector<Monitor> monitors() const;
    // Enumerates the monitors again (after the desktop reported a change, or
    // on a tick); true when the list differs. An enumeration that finds no
    // monitor at all is taken as a failed query and keeps the old list.
    bool refresh_monitors();

    std::optional<platform::ForegroundWindow> get_foreground_window_info();
    std::optional<int> is_window_fullscreen(const platform::Rect& rect) const;
    // The rectangle that must match a monitor for the window to count, or
    // nothing when it never counts. A window in the window manager's
    // fullscreen state is judged by its own rectangle (a tiling manager may
    // report a frame around it); one maximised both ways never counts (some
    // window managers give it exactly its monitor); any other window, a
    // borderless or unmanaged one too, by its outer rectangle.
    static std::optional<platform::Rect> rect_to_match(const platform::ForegroundWindow& info);
    // The monitor the foreground window fills. A window of one of our own
    // processes is never taken for a game: while one is in the foreground the
    // answer stays what the last other window gave, while that window still
    // exists and fills its monitor.
    std::optional<int> get_fullscreen_monitor();
    std::vector<IndexedMonitor> get_other_monitors(int index) const;
    // The monitor that holds the active window (its centre, else the most of
    // it). Our own windows (settings window, previews, dialogs, the widget,
    // the overlays) never count: while one is active the answer is the last
    // other window's monitor, wherever that window is now, while it exists.
    // So are desktop and dock windows and minimised ones, which hold no work.
    std::optional<int> get_active_monitor();
    // The monitor holding the centre of `rect`, else the one it overlaps most.
    std::optional<int> monitor_of(const platform::Rect& rect) const;

    // Where the ids of the application's own processes come from (the main
    // process and its overlay children); by default this process alone.
    using ProcessIds = std::function<std::vector<long>()>;
    void set_own_processes(ProcessIds own_processes);

private:
    std::optional<int> foreign_window_fullscreen(const platform::ForegroundWindow& info) const;
    static std::vector<Monitor> enumerate(platform::Desktop& desktop);

    std::shared_ptr<platform::Desktop> desktop_;
    mutable std::mutex mutex_;
    std::vector<Monitor> monitors_;
    ProcessIds own_processes_;
    std::optional<int> last_answer_;
    std::uintptr_t last_window_ = 0;  // the window that gave last_answer_
    std::uintptr_t last_active_window_ = 0;  // the last foreign window that counted as active
};

}  // namespace orbalune
