// Finds the monitor, if any, that the foreground window fills.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/desktop.h"

namespace orbalune {

// A monitor's rectangle in virtual-desktop pixels.
struct Monitor {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Monitor&) const = default;
};

// A monitor with its position in the enumeration list taken at start-up.
using IndexedMonitor = std::pair<int, Monitor>;

class FullscreenDetector {
public:
    // Window classes of the desktop shell; such windows never count.
    static constexpr std::array<std::string_view, 4> EXCLUDED_CLASSES = {
        "Windows.UI.Core.CoreWindow", "Progman", "WorkerW", "Shell_TrayWnd"};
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
    std::optional<int> get_fullscreen_monitor();
    std::vector<IndexedMonitor> get_other_monitors(int index) const;

private:
    static std::vector<Monitor> enumerate(platform::Desktop& desktop);

    std::shared_ptr<platform::Desktop> desktop_;
    mutable std::mutex mutex_;
    std::vector<Monitor> monitors_;
};

}  // namespace orbalune
