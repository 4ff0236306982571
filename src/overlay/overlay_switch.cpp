#include "overlay/overlay_switch.h"

namespace orbalune {

std::string OverlaySwitch::too_few_monitors_text(int count) {
    return "Overlays paused: " + std::to_string(count) + (count == 1 ? " monitor" : " monitors") +
           " connected, at least 2 needed";
}

void OverlaySwitch::tick(bool timed) {
    host_.reload_settings();
    host_.apply_settings();
    if (timed && ++tick_counter_ >= SCHEDULE_PERIOD_TICKS) {
        tick_counter_ = 0;
        if (host_.has_rules()) host_.check_schedules();
    }

    // A new monitor layout: overlays on the old geometry go, and the checks
    // below start them again on the new one.
    if (host_.refresh_monitors()) {
        if (host_.overlays_active()) {
            host_.stop_overlays();
            host_.update_icon(false);
        }
        current_fullscreen_.reset();
        current_others_.clear();
        const int count = host_.monitor_count();
        too_few_monitors_ = count < 2;
        host_.set_status(too_few_monitors_ ? too_few_monitors_text(count) : std::string());
    }
    if (too_few_monitors_) {
        host_.report_problems();
        return;
    }

    std::optional<int> fullscreen_program;
    bool fullscreen_read = false;
    const auto read_fullscreen = [&] {
        if (!fullscreen_read) fullscreen_program = host_.fullscreen_monitor();
        fullscreen_read = true;
        return fullscreen_program;
    };
    if (host_.enabled()) {
        const std::string rule = host_.cover_rule();
        std::optional<int> fullscreen;
        if (rule != "focus") fullscreen = read_fullscreen();
        if (!fullscreen && rule != "fullscreen") fullscreen = host_.active_monitor();
        if (fullscreen && fullscreen != current_fullscreen_) {
            current_fullscreen_ = fullscreen;
            auto others = host_.other_monitors(*fullscreen);
            if (!others.empty()) {
                host_.start_overlays(others);
                current_others_ = std::move(others);
                host_.update_icon(true);
            }
        } else if (fullscreen && host_.overlays_active()) {
            host_.refresh_overlays();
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
    if (host_.idle_cover_on()) host_.note_fullscreen(read_fullscreen());
    host_.report_problems();
}

}  // namespace orbalune
