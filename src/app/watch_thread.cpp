// The watch loop: a background thread that ticks every CHECK_INTERVAL and
// turns overlays on, moves them or turns them off (see overlay/overlay_switch.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/orbalune_app.h"
#include "overlay/overlay_switch.h"
#include "platform/log.h"
#include "platform/environment.h"
#include "platform/quit_signal.h"

namespace orbalune {

// The application as the tick sees it.
class AppWatchHost : public OverlaySwitchHost {
public:
    explicit AppWatchHost(OrbaluneApp& app) : app_(app) {}

    void reload_settings() override { app_.settings.load(); }
    void apply_settings() override { app_._apply_settings(); }
    bool has_rules() override {
        return !app_.settings.schedules().empty() || !app_.settings.app_triggers().empty();
    }
    void check_schedules() override { app_._check_schedules(); }
    bool enabled() override { return app_.settings.enabled(); }
    std::optional<int> fullscreen_monitor() override { return app_.detector.get_fullscreen_monitor(); }
    std::string cover_rule() override { return app_.settings.cover_rule(); }
    std::optional<int> active_monitor() override { return app_.detector.get_active_monitor(); }
    bool idle_cover_on() override {
        const bool on = app_.settings.idle_cover_minutes() > 0;
        // The idle cover's thread starts the first time the rule is on; it
        // then follows the setting by itself.
        if (on && !app_.idle_thread.joinable()) app_._start_idle_thread();
        return on;
    }
    void note_fullscreen(std::optional<int> monitor) override {
        app_._idle_fullscreen_monitor = monitor.value_or(-1);
    }
    std::vector<IndexedMonitor> other_monitors(int index) override {
        return app_.detector.get_other_monitors(index);
    }
    void start_overlays(const std::vector<IndexedMonitor>& monitors) override {
        app_.overlay_manager->start_overlays(monitors, &app_.settings);
    }
    void stop_overlays() override { app_.overlay_manager->stop_overlays(); }
    bool overlays_active() override { return app_.overlay_manager->is_active(); }
    void update_icon(bool active) override { app_._update_icon(active); }
    void refresh_overlays() override { app_.overlay_manager->refresh_overlays(&app_.settings); }
    bool refresh_monitors() override {
        const bool changed = app_.detector.refresh_monitors();
        if (changed) app_._adopt_monitor_identities();
        return changed;
    }
    int monitor_count() override { return static_cast<int>(app_.detector.monitors().size()); }
    void set_status(const std::string& why) override { app_._set_tray_status(why); }
    void report_problems() override {
        // A good start clears what failed before; a failure in the same
        // tick is told after it.
        if (app_.overlay_manager->take_good_start()) app_._clear_overlay_problems();
        for (const auto& message : app_.overlay_manager->take_reports(app_.settings.custom_shaders()))
            app_._report_overlay_problem(message);
    }

private:
    OrbaluneApp& app_;
};

namespace {

// The period of the timed ticks. ORBALUNE_CHECK_INTERVAL_MS replaces it, so
// that tests can tell ticks woken by the desktop from timed ones.
std::chrono::milliseconds check_interval() {
    if (const auto text = platform::environment_variable("ORBALUNE_CHECK_INTERVAL_MS");
        text && !text->empty()) {
        char* end = nullptr;
        const long ms = std::strtol(text->c_str(), &end, 10);
        if (*end == '\0' && ms > 0) return std::chrono::milliseconds(ms);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(CHECK_INTERVAL);
}

}  // namespace

void OrbaluneApp::_run_watch_thread() {
    AppWatchHost host(*this);
    OverlaySwitch loop(host, _current_fullscreen_monitor, _current_other_monitors);
    Json last_seen = settings.fields();
    bool timed = true;
    const auto interval = check_interval();
    auto next_tick = std::chrono::steady_clock::now();
    while (running) {
        try {
            loop.tick(timed);
        } catch (const std::exception& e) {
            // Callees absorb their own failures; anything else costs one tick.
            platform::log_error(std::string("Watch loop: ") + e.what());
        }
        _record_coverage();
        // A hand edit or a rule changed the record: the window and the tray
        // menu follow.
        Json now = settings.fields();
        if (now != last_seen) {
            last_seen = std::move(now);
            post_to_ui([this] { _refresh_ui_state(); });
        }
        std::unique_lock<std::mutex> lock(_watch_mutex);
        // Timed ticks keep their own beat; woken ticks come in between.
        if (timed) next_tick = std::chrono::steady_clock::now() + interval;
        _watch_wake.wait_until(lock, next_tick, [this] { return !running || _watch_event_pending; });
        timed = !_watch_event_pending;
        if (_watch_event_pending) {
            // Let a burst (a window being dragged, alt-tab held down) settle,
            // so one tick acts on where it ends; never past the timed tick.
            const auto limit = std::min(std::chrono::steady_clock::now() + interval, next_tick);
            while (running && std::chrono::steady_clock::now() < limit) {
                const auto quiet_at = std::min(_watch_last_event + WATCH_SETTLE, limit);
                if (std::chrono::steady_clock::now() >= quiet_at) break;
                _watch_wake.wait_until(lock, quiet_at, [this] { return !running; });
            }
            _watch_event_pending = false;
        }
    }
}

void OrbaluneApp::_record_coverage() {
    OverlayCoverage now;
    now.overlays_running = overlay_manager->is_active();
    if (now.overlays_running && _current_fullscreen_monitor) {
        const auto monitors = detector.monitors();
        const auto index = static_cast<std::size_t>(*_current_fullscreen_monitor);
        if (*_current_fullscreen_monitor >= 0 && index < monitors.size())
            now.fullscreen_monitor = monitors[index];
        for (const auto& [position, rect] : _current_other_monitors) now.covered.push_back(rect);
    }
    std::lock_guard<std::mutex> guard(_coverage_mutex);
    _coverage = std::move(now);
}

OverlayCoverage OrbaluneApp::_overlay_coverage() {
    OverlayCoverage now;
    {
        std::lock_guard<std::mutex> guard(_coverage_mutex);
        now = _coverage;
    }
    // Overlays stopped since the tick (the tray, quitting) no longer count.
    now.overlays_running = now.overlays_running && overlay_manager->is_active();
    return now;
}

void OrbaluneApp::_wake_watch_thread() {
    {
        std::lock_guard<std::mutex> guard(_watch_mutex);
        _watch_event_pending = true;
        _watch_last_event = std::chrono::steady_clock::now();
    }
    _watch_wake.notify_all();
}

void OrbaluneApp::_report_problem(const std::string& message) {
    {
        std::lock_guard<std::mutex> guard(_problems_mutex);
        if (!_reported_problems.insert(message).second) return;  // told once per cause
    }
    platform::log_warning(message);
    _show_osd(message, OSD_PROBLEM_MS);
    post_to_ui([this, message] {
        _tray_problem = message;
        _set_tray_status(_tray_status);
    });
}

void OrbaluneApp::_report_overlay_problem(const std::string& message) {
    {
        std::lock_guard<std::mutex> guard(_problems_mutex);
        _overlay_problems.insert(message);
    }
    _report_problem(message);
}

void OrbaluneApp::_clear_overlay_problems() {
    std::set<std::string> cleared;
    {
        std::lock_guard<std::mutex> guard(_problems_mutex);
        cleared.swap(_overlay_problems);
        for (const auto& message : cleared) _reported_problems.erase(message);
    }
    if (cleared.empty()) return;
    post_to_ui([this, cleared] {
        if (!cleared.contains(_tray_problem)) return;
        _tray_problem.clear();
        _set_tray_status(_tray_status);
    });
}

void OrbaluneApp::_set_tray_status(const std::string& why) {
    if (!why.empty()) platform::log_info(why);
    post_to_ui([this, why] {
        _tray_status = why;
        std::string tip = "Orbalune";
        for (const std::string* line : {&_tray_status, &_tray_problem})
            if (!line->empty()) tip += "\n" + *line;
        if (tray_icon) tray_icon->setToolTip(QString::fromStdString(tip));
    });
}

void OrbaluneApp::_start_watch_thread() {
    platform::watch_quit_signals();
    watch_thread = std::thread([this] { _run_watch_thread(); });
    // Without the facility the timed ticks still do all the work.
    desktop_events = platform::make_desktop_events();
    // The overlays' own windows never wake the watch loop by moving.
    desktop_events->set_own_processes([this] { return overlay_manager->child_ids(); });
    if (!desktop_events->start([this](platform::DesktopChange) { _wake_watch_thread(); }))
        desktop_events.reset();
}

void OrbaluneApp::_stop_watch_thread() {
    if (desktop_events) desktop_events->stop();
    {
        std::lock_guard<std::mutex> guard(_watch_mutex);
        running = false;
    }
    _watch_wake.notify_all();
    // The loop leaves at once from its pause, or after the tick it is in
    // (whose steps are bounded: a stop waits at most 2 s per overlay).
    if (watch_thread.joinable() && watch_thread.get_id() != std::this_thread::get_id())
        watch_thread.join();
}

bool OrbaluneApp::_try_set_enabled(bool value) {
    settings.set("enabled", value);  // a failed save is silent
    return true;
}

}  // namespace orbalune
