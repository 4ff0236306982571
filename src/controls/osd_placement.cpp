#include "controls/osd_placement.h"

#include <algorithm>

namespace orbalune {
std::optional<std::size_t> osd_monitor_choice(const std::vector<platform::MonitorInfo>& monitors,
                                              const OverlayCoverage& coverage) {
    if (!coverage.overlays_running || !coverage.fullscreen_monitor) return std::nullopt;
    const auto primary = std::find_if(monitors.begin(), monitors.end(),
                                      [](const platform::MonitorInfo& m) { return m.primary; });
    if (primary == monitors.end() || primary->rect != *coverage.fullscreen_monitor)
        return std::nullopt;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (monitors[i].primary) continue;
        const bool covered =
            std::any_of(coverage.covered.begin(), coverage.covered.end(),
                        [&](const platform::Rect& r) { return r == monitors[i].rect; });
        if (covered) return i;
    }
    return std::nullopt;
}

}  // namespace orbalune
