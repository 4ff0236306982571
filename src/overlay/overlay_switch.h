// One tick of the watch loop, apart from its thread: reload, push the
// settings, the periodic rule check, a fresh look at the monitors, then turn
// overlays on, move them, bring running ones in line with the settings, or
// turn them off according to `enabled` and the monitor that the cover rule
// leaves uncovered (the fullscreen program's, the active window's, or the
// first of the two that exists). Ticks run
// on a timer and, sooner, when the desktop reports a change.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "detect/fullscreen_detector.h"

namespace orbalune {

// What a tick needs from the application.
class OverlaySwitchHost {
public:
    virtual ~OverlaySwitchHost() = default;
    virtual void reload_settings() = 0;
    virtual void apply_settings() = 0;
    virtual bool has_rules() = 0;  // schedules or application triggers exist
    virtual void check_schedules() = 0;
    virtual bool enabled() = 0;
    virtual std::optional<int> fullscreen_monitor() = 0;
    // One of COVER_RULES: what decides the monitor left uncovered.
    virtual std::string cover_rule() { return "fullscreen"; }
    // The monitor of the active window (our own windows never count).
    virtual std::optional<int> active_monitor() { return std::nullopt; }
    // While the idle cover rule is on, it learns at every tick which monitor
    // a fullscreen program is on (it never covers that one).
    virtual bool idle_cover_on() { return false; }
    virtual void note_fullscreen(std::optional<int> /*monitor*/) {}
    virtual std::vector<IndexedMonitor> other_monitors(int index) = 0;
    virtual void start_overlays(const std::vector<IndexedMonitor>& monitors) = 0;
    virtual void stop_overlays() = 0;
    virtual bool overlays_active() = 0;
    virtual void update_icon(bool active) = 0;
    // Running overlays follow changed settings (live opacity, restarts).
    virtual void refresh_overlays() {}
    // Enumerates the monitors again; true when the list changed.
    virtual bool refresh_monitors() { return false; }
    virtual int monitor_count() { return 2; }
    // Tells the user why overlays cannot run (empty: nothing to tell).
    virtual void set_status(const std::string& /*why*/) {}
    // Hands problems gathered since the last tick to the user.
    virtual void report_problems() {}
};

class OverlaySwitch {
public:
    // The rule check runs every this many ticks (30 s at 1.5 s a tick).
    static constexpr int SCHEDULE_PERIOD_TICKS = 20;

    // `current_fullscreen` and `current_others` are the application's fields,
    // written only by the tick.
    OverlaySwitch(OverlaySwitchHost& host, std::optional<int>& current_fullscreen,
              std::vector<IndexedMonitor>& current_others)
        : host_(host), current_fullscreen_(current_fullscreen), current_others_(current_others) {}

    // `timed`: a tick of the timer, which alone counts toward the rule
    // check; otherwise a tick woken by a desktop change.
    void tick(bool timed = true);
    int tick_counter() const { return tick_counter_; }

    // The status text while fewer than two monitors remain.
    static std::string too_few_monitors_text(int count);

private:
    OverlaySwitchHost& host_;
    std::optional<int>& current_fullscreen_;  // the monitor left uncovered
    std::vector<IndexedMonitor>& current_others_;
    int tick_counter_ = 0;
    bool too_few_monitors_ = false;
};

}  // namespace orbalune
