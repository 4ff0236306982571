// The idle cover: while `idle_cover_minutes` is above 0, a thread of its own
// reads the pointer four times a second and keeps every monitor the pointer
// has not been on for that long covered with `idle_cover_mode`, whether
// overlays are switched on or not. The pointer entering a cover ends it at
// once (the child hides its window on the pointer's first event); the next
// reading learns of it. The monitor of a fullscreen program (told by the
// watch loop) is never covered.
#include <cstdlib>

#include "app/orbalune_app.h"
#include "overlay/idle_monitors.h"
#include "platform/environment.h"
#include "platform/pointer.h"

namespace orbalune {
namespace {

// The length of one minute of the setting. ORBALUNE_IDLE_COVER_MINUTE_MS
// shortens it, so that tests wait seconds instead of minutes.
std::chrono::milliseconds idle_minute() {
    if (const auto text = platform::environment_variable("ORBALUNE_IDLE_COVER_MINUTE_MS");
        text && !text->empty()) {
        char* end = nullptr;
        const long ms = std::strtol(text->c_str(), &end, 10);
        if (*end == '\0' && ms > 0) return std::chrono::milliseconds(ms);
    }
    return std::chrono::minutes(1);
}

}  // namespace

void OrbaluneApp::_run_idle_thread() {
    const auto minute = idle_minute();
    IdleMonitors tracker;
    std::unique_ptr<platform::PointerReader> pointer;
    std::unique_lock<std::mutex> lock(_idle_mutex);
    while (!_idle_stop) {
        lock.unlock();
        const int minutes = settings.idle_cover_minutes();
        std::chrono::milliseconds pause = IDLE_POINTER_PERIOD;
        if (minutes == 0) {
            // Off: no pointer reading, no connection; the setting is looked
            // at again a tick later.
            if (pointer) {
                pointer.reset();
                tracker.reset();
                overlay_manager->stop_idle_covers();
            }
            pause = std::chrono::duration_cast<std::chrono::milliseconds>(CHECK_INTERVAL);
        } else {
            if (!pointer) pointer = platform::make_pointer_reader();
            const std::vector<Monitor> monitors = detector.monitors();
            const auto idle = tracker.update(IdleMonitors::Clock::now(), pointer->position(), monitors,
                                             minutes * minute);
            const int fullscreen = _idle_fullscreen_monitor.load();
            std::vector<IndexedMonitor> covered;
            for (int index : idle)
                if (index != fullscreen)
                    covered.emplace_back(index, monitors[static_cast<std::size_t>(index)]);
            // A cover that ended by itself saw the pointer come onto its
            // monitor, perhaps between two readings.
            const auto now = IdleMonitors::Clock::now();
            for (const auto& [index, monitor] :
                 overlay_manager->set_idle_covers(covered, settings.idle_cover_mode(), &settings))
                tracker.visited(index, now);
        }
        lock.lock();
        _idle_wake.wait_for(lock, pause, [this] { return _idle_stop; });
    }
}

void OrbaluneApp::_start_idle_thread() {
    {
        std::lock_guard<std::mutex> guard(_idle_mutex);
        _idle_stop = false;
    }
    idle_thread = std::thread([this] { _run_idle_thread(); });
}

void OrbaluneApp::_stop_idle_thread() {
    {
        std::lock_guard<std::mutex> guard(_idle_mutex);
        _idle_stop = true;
    }
    _idle_wake.notify_all();
    if (idle_thread.joinable() && idle_thread.get_id() != std::this_thread::get_id()) idle_thread.join();
}

}  // namespace orbalune
