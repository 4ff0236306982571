#include "overlay/idle_monitors.h"

namespace orbalune {

std::optional<int> monitor_at(const std::vector<Monitor>& monitors, platform::Point p) {
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Monitor& m = monitors[i];
        if (p.x >= m.x && p.x < m.x + m.width && p.y >= m.y && p.y < m.y + m.height)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::vector<int> IdleMonitors::update(Clock::time_point now, std::optional<platform::Point> pointer,
                                      const std::vector<Monitor>& monitors, Clock::duration limit) {
    if (monitors != monitors_) {
        monitors_ = monitors;
        last_seen_.assign(monitors.size(), now);
    }
    int here = -1;  // no monitor
    if (pointer)
        if (const auto at = monitor_at(monitors_, *pointer)) here = *at;
    if (here >= 0) last_seen_[static_cast<std::size_t>(here)] = now;
    std::vector<int> idle;
    for (std::size_t i = 0; i < monitors_.size(); ++i)
        if (static_cast<int>(i) != here && now - last_seen_[i] >= limit) idle.push_back(static_cast<int>(i));
    return idle;
}

void IdleMonitors::visited(int index, Clock::time_point now) {
    if (index >= 0 && static_cast<std::size_t>(index) < last_seen_.size())
        last_seen_[static_cast<std::size_t>(index)] = now;
}

void IdleMonitors::reset() {
    monitors_.clear();
    last_seen_.clear();
}

}  // namespace orbalune
