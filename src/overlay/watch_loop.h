// One tick of the watch loop, apart from its thread: reload, push the
// settings, the periodic rule check, then turn overlays on, move them or turn
// them off according to `enabled` and the fullscreen monitor.
#pragma once

#include <optional>
#include <vector>

#include "detect/fullscreen_detector.h"

namespace orbalune {

// What a tick needs from the application.
class WatchHost {
public:
    virtual ~WatchHost() = default;
    virtual void reload_settings() = 0;
    virtual void apply_settings() = 0;
    virtual bool has_rules() = 0;  // schedules or application triggers exist
    virtual void check_schedules() = 0;
    virtual bool enabled() = 0;
    virtual std::optional<int> fullscreen_monitor() = 0;
    virtual std::vector<IndexedMonitor> other_monitors(int index) = 0;
    virtual void start_overlays(const std::vector<IndexedMonitor>& monitors) = 0;
    virtual void stop_overlays() = 0;
    virtual bool overlays_active() = 0;
    virtual void update_icon(bool active) = 0;
};

class WatchLoop {
public:
    // The rule check runs every this many ticks (30 s at 1.5 s a tick).
    static constexpr int SCHEDULE_PERIOD_TICKS = 20;

    // `current_fullscreen` and `current_others` are the application's fields,
    // written only by the tick.
    WatchLoop(WatchHost& host, std::optional<int>& current_fullscreen,
              std::vector<IndexedMonitor>& current_others)
        : host_(host), current_fullscreen_(current_fullscreen), current_others_(current_others) {}

    void tick();
    int tick_counter() const { return tick_counter_; }

private:
    WatchHost& host_;
    std::optional<int>& current_fullscreen_;
    std::vector<IndexedMonitor>& current_others_;
    int tick_counter_ = 0;
};

}  // namespace orbalune
