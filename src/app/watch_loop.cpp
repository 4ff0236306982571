// The watch loop: a background thread that ticks every CHECK_INTERVAL and
// turns overlays on, moves them or turns them off (see overlay/watch_loop.h).
#include <cstdio>
#include <exception>

#include "app/orbalune_app.h"
#include "overlay/watch_loop.h"
#include "platform/quit_signal.h"

namespace orbalune {
namespace {

// The application as the tick sees it.
class AppWatchHost : public WatchHost {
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
    std::vector<IndexedMonitor> other_monitors(int index) override {
        return app_.detector.get_other_monitors(index);
    }
    void start_overlays(const std::vector<IndexedMonitor>& monitors) override {
        app_.overlay_manager->start_overlays(monitors, &app_.settings);
    }
    void stop_overlays() override { app_.overlay_manager->stop_overlays(); }
    bool overlays_active() override { return app_.overlay_manager->is_active(); }
    void update_icon(bool active) override { app_._update_icon(active); }

private:
    OrbaluneApp& app_;
};

}  // namespace

void OrbaluneApp::_monitor_loop() {
    AppWatchHost host(*this);
    WatchLoop loop(host, _current_fullscreen_monitor, _current_other_monitors);
    bool quit_requested = false;
    Json last_seen = settings.fields();
    while (running) {
        try {
            loop.tick();
        } catch (const std::exception& e) {
            // Callees absorb their own failures; anything else costs one tick.
            std::printf("Watch loop: %s\n", e.what());
            std::fflush(stdout);
        }
        // A hand edit or a rule changed the record: the window and the tray
        // menu follow.
        Json now = settings.fields();
        if (now != last_seen) {
            last_seen = std::move(now);
            post_to_ui([this] { _refresh_ui_state(); });
        }
        // A polite kill from outside ends the application the normal way.
        if (!quit_requested && platform::quit_signal_received()) {
            quit_requested = true;
            post_to_ui([this] { _quit(); });
        }
        std::unique_lock<std::mutex> lock(_watch_mutex);
        _watch_wake.wait_for(lock, CHECK_INTERVAL, [this] { return !running; });
    }
}

void OrbaluneApp::_start_monitor_loop() {
    platform::watch_quit_signals();
    monitor_thread = std::thread([this] { _monitor_loop(); });
}

void OrbaluneApp::_stop_monitor_loop() {
    {
        std::lock_guard<std::mutex> guard(_watch_mutex);
        running = false;
    }
    _watch_wake.notify_all();
    // The loop leaves at once from its pause, or after the tick it is in
    // (whose steps are bounded: a stop waits at most 2 s per overlay).
    if (monitor_thread.joinable() && monitor_thread.get_id() != std::this_thread::get_id())
        monitor_thread.join();
}

bool OrbaluneApp::_try_set_enabled(bool value) {
    settings.set("enabled", value);  // a failed save is silent
    return true;
}

}  // namespace orbalune
