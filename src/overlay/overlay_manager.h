// Owns the overlay child processes of the main process, the global overlay
// values pushed in from the settings, the two shared blocks (audio levels and
// statistics) and the threads that fill them. Starts one child per covered
// monitor and stops them all again on request.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "detect/fullscreen_detector.h"
#include "overlay/overlay_start_values.h"
#include "overlay/overlay_child.h"
#include "platform/shared_block.h"
#include "stats/audio_capture.h"
#include "stats/stats_collector.h"

namespace orbalune {

// The manager's own values, used for every monitor without its own settings.
struct OverlayGlobals {
    std::string mode = "black_cherry_cosmos";
    double opacity = 1.0;
    std::string accent_color = "#6366f1";
    std::string image_path;
    int transition_ms = 500;
    bool stats_enabled = false;
    std::string stats_position = "top_right";
    std::optional<std::string> audio_block;  // given to children when audio capture exists
    std::optional<std::string> stats_block;  // given to children while stats_enabled
};

// The start values of one child per monitor, in the given order: mode,
// opacity, colour and image from the monitor's own record while per-monitor
// settings are on (else the globals); palette, audio strength and speed of the
// chosen effect; frame rate, vsync and render scale from the settings. Without
// a settings record: the globals, 60 fps, vsync, scale 1, no palette, strength
// 0, speed 1.
// `monitor_records` false: every monitor takes the globals, whatever the
// per-monitor switch says (the idle covers).
std::vector<OverlayStartValues> resolve_overlay_values(const OverlayGlobals& globals,
                                                       const std::vector<IndexedMonitor>& monitors,
                                                       const Settings* settings,
                                                       bool monitor_records = true);

class OverlayManager {
public:
    struct Options {
        ChildLauncher launcher = overlay_executable_launcher();
        AudioCapture::MeterFactory make_meter = platform::make_peak_meter;
        StatsSources stats_sources;
    };

    // Creates the two shared blocks.
    OverlayManager();
    explicit OverlayManager(Options options);
    // Stops the overlays and both threads; the blocks are removed.
    ~OverlayManager();
    OverlayManager(const OverlayManager&) = delete;
    OverlayManager& operator=(const OverlayManager&) = delete;

    void set_mode(const std::string& mode);
    void set_opacity(double opacity);  // clamped to 0.1..1.0
    void set_accent_color(const std::string& color);
    void set_image_path(const std::string& path);
    void set_transition_duration(int ms);  // never below 0
    void set_stats(bool enabled, const std::string& position = "top_right");

    void start_audio_capture();
    void stop_audio_capture();
    void start_stats_collector();
    void stop_stats_collector();

    // Replaces the running overlays by one per monitor; a bare monitor's index
    // is its position in the sequence. An overlay that already covers one of
    // the monitors with the same picture stays (it does not fade in again);
    // an idle cover on one of them gives way.
    void start_overlays(const std::vector<IndexedMonitor>& monitors,
                        const Settings* settings = nullptr);
    void start_overlays(const std::vector<Monitor>& monitors, const Settings* settings = nullptr);
    // Stops every overlay in order (each waiting at most 2 s) and empties the list.
    void stop_overlays();
    // Brings the running overlays in line with the manager's values and the
    // settings: a new opacity (eased to), palette, audio strength or speed
    // reaches a child live through its control block; an overlay whose
    // picture would differ (mode, colour, image, fit, frame rate, vsync,
    // render scale, ...) is restarted alone. Nothing while no overlay runs.
    void refresh_overlays(const Settings* settings = nullptr);
    // Idle covers: exactly these monitors covered with `mode` (opacity 1,
    // the monitor's own record not asked), apart from those the overlays of
    // the last start cover. Covers that are no longer wanted stop at once;
    // those that stay are left alone. An idle cover's child ends by itself
    // when the pointer enters it: returned are the monitors whose cover has
    // ended so since the last call (the pointer was there), not started again.
    std::vector<IndexedMonitor> set_idle_covers(const std::vector<IndexedMonitor>& monitors,
                                                const std::string& mode,
                                                const Settings* settings = nullptr);
    void stop_idle_covers();
    // The monitors an idle cover is on now.
    std::vector<IndexedMonitor> idle_covered() const;
    // Messages for the user gathered since the last call: overlays that
    // could not start, effects that a child could not show. An effect is
    // named by effect_title over `custom_shaders` (the settings list).
    std::vector<std::string> take_reports(const Json& custom_shaders = Json::array());
    // Whether a child said since the last call that its effect shows as
    // asked: an earlier failure has cleared.
    bool take_good_start();
    // True while the last start left overlays in the list, even if some
    // children have since ended by themselves.
    bool is_active() const;

    OverlayGlobals globals() const;
    // Copies of the overlays' start values, in monitor order.
    std::vector<OverlayStartValues> overlay_values() const;
    // Enumeration indices of the monitors the last start covers (empty once
    // stopped).
    std::vector<int> covered_monitor_indices() const;
    // Process ids of the overlay children, idle covers included (for the
    // detector, diagnostics and tests).
    std::vector<long> child_ids() const;

    // The audio level block, for previews (call start_audio_capture first).
    platform::SharedBlock* audio_data() const { return audio_data_.get(); }
    platform::SharedBlock* stats_data() const { return stats_data_.get(); }
    bool audio_capture_running() const;
    // Audio capture runs but could open no playback device (so far).
    bool audio_device_missing() const;
    bool stats_collector_running() const;

private:
    OverlayGlobals globals_for_children() const;
    // Starts one overlay; a failure is reported and gives nothing.
    std::optional<OverlayChild> launch(OverlayStartValues values);

    Options options_;
    mutable std::recursive_mutex mutex_;
    std::vector<OverlayChild> overlays_;
    std::vector<IndexedMonitor> monitors_;  // what the last start covers
    std::vector<OverlayChild> idle_overlays_;
    std::vector<IndexedMonitor> idle_monitors_;  // one per idle overlay, in the same order
    std::vector<std::string> reports_;
    OverlayGlobals globals_;
    std::unique_ptr<platform::SharedBlock> audio_data_;
    std::unique_ptr<platform::SharedBlock> stats_data_;
    std::unique_ptr<AudioCapture> audio_capture_;
    std::unique_ptr<StatsCollector> stats_collector_;
};

}  // namespace orbalune
