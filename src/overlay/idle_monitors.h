// Which monitors the pointer has not been on for a while: the idle cover
// covers those (an OLED screen with a still picture on it wears).
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "detect/fullscreen_detector.h"
#include "platform/pointer.h"

namespace orbalune {

// How often the idle cover reads the pointer while its rule is on.
inline constexpr std::chrono::milliseconds IDLE_POINTER_PERIOD{250};

class IdleMonitors {
public:
    using Clock = std::chrono::steady_clock;

    // Notes the monitor the pointer is on at `now` (none when it cannot be
    // read or lies between monitors) and returns the indices of the monitors
    // it has not been on for `limit`, never the one it is on. Time counts
    // from the first call, and for a changed monitor list from the change.
    std::vector<int> update(Clock::time_point now, std::optional<platform::Point> pointer,
                            const std::vector<Monitor>& monitors, Clock::duration limit);
    // The pointer was on monitor `index` at `now` (its cover saw it come).
    void visited(int index, Clock::time_point now);
    // Forgets every monitor: the next update starts counting afresh.
    void reset();

private:
    std::vector<Monitor> monitors_;
    std::vector<Clock::time_point> last_seen_;
};

// The monitor holding the point, or nullopt.
std::optional<int> monitor_at(const std::vector<Monitor>& monitors, platform::Point point);

}  // namespace orbalune
