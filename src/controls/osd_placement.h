// Which monitor the on-screen message goes to. Near the bottom of the
// primary monitor, unless a game holds the primary monitor fullscreen while
// overlays run: a topmost window over it is not seen in exclusive fullscreen
// and, borderless, takes the game out of its direct presentation while it
// shows. Then the message goes to the first monitor an overlay covers.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/desktop.h"

namespace orbalune {

// What the watch loop last did: whether overlays run, the monitor the
// fullscreen window fills and the monitors the overlays cover.
struct OverlayCoverage {
    bool overlays_running = false;
    std::optional<platform::Rect> fullscreen_monitor;
    std::vector<platform::Rect> covered;
};

// The position in `monitors` (enumeration order) of the monitor to show the
// message on; empty for the primary monitor as usual.
std::optional<std::size_t> osd_monitor_choice(const std::vector<platform::MonitorInfo>& monitors,
                                              const OverlayCoverage& coverage);

}  // namespace orbalune
