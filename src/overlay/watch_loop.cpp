#include "overlay/watch_loop.h"

namespace orbalune {

void WatchLoop::tick() {
    host_.reload_settings();
    host_.apply_settings();
    if (++tick_counter_ >= SCHEDULE_PERIOD_TICKS) {
        tick_counter_ = 0;
        if (host_.has_rules()) host_.check_schedules();
    }

    if (host_.enabled()) {
        const std::optional<int> fullscreen = host_.fullscreen_monitor();
        if (fullscreen && fullscreen != current_fullscreen_) {
            current_fullscreen_ = fullscreen;
            auto others = host_.other_monitors(*fullscreen);
            if (!others.empty()) {
                host_.start_overlays(others);
                current_others_ = std::move(others);
                host_.update_icon(true);
            }
        } else if (!fullscreen && current_fullscreen_) {
            current_fullscreen_.reset();
            host_.stop_overlays();
            current_others_.clear();
            host_.update_icon(false);
        }
    } else {
        if (host_.overlays_active()) {
            host_.stop_overlays();
            host_.update_icon(false);
        }
        // Forget the monitor even when no overlay runs (all failed to
        // start), so switching on again evaluates it afresh.
        current_fullscreen_.reset();
        current_others_.clear();
    }
}

}  // namespace orbalune
