#include "overlay/overlay_manager.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

#include "config/settings_keys.h"
#include "effects/user_effects.h"
#include "platform/log.h"

namespace orbalune {
namespace {

// The monitor's own record while per-monitor settings are on: its mode and
// opacity (as stored), its colour and picture only when the record holds
// them. A monitor without a record takes the global settings.
void apply_monitor_record(const Settings& settings, int index, const OverlayGlobals& globals,
                          OverlayStartValues& v) {
    const MonitorSettings own = settings.get_monitor_settings(index);
    v.mode = own.mode;
    v.opacity = own.opacity;
    const Json records = settings.monitor_settings();
    const std::string key = monitor_key(index);
    const bool has_record = records.contains(key) && records[key].is_object();
    const auto holds = [&](const char* field) {
        return !has_record || records[key].contains(field);
    };
    v.accent_color = holds("static_color") ? own.static_color : globals.accent_color;
    v.image_path = holds("custom_image_path") ? own.custom_image_path : globals.image_path;
}

}  // namespace

std::vector<OverlayStartValues> resolve_overlay_values(const OverlayGlobals& globals,
                                                       const std::vector<IndexedMonitor>& monitors,
                                                       const Settings* settings,
                                                       bool monitor_records) {
    std::optional<std::unique_lock<std::recursive_mutex>> lock;
    if (settings) lock.emplace(settings->lock());  // one consistent view of the record
    const bool per_monitor = monitor_records && settings && settings->per_monitor_enabled();
    std::vector<OverlayStartValues> out;
    for (const auto& [index, monitor] : monitors) {
        OverlayStartValues v;
        v.monitor = monitor;
        v.mode = globals.mode;
        v.opacity = globals.opacity;
        v.accent_color = globals.accent_color;
        v.image_path = globals.image_path;
        if (per_monitor) apply_monitor_record(*settings, index, globals, v);
        v.transition_ms = globals.transition_ms;
        v.audio_block = globals.audio_block;
        v.stats_block = globals.stats_enabled ? globals.stats_block : std::nullopt;
        v.stats_enabled = globals.stats_enabled;
        v.stats_position = globals.stats_position;
        if (settings) {
            v.fps = settings->overlay_fps();
            v.vsync = settings->overlay_vsync();
            v.render_scale = settings->overlay_render_scale();
            v.palette = settings->effect_palette(v.mode);
            const EffectAudio audio = settings->get_effect_audio(v.mode);
            v.audio_react_strength = audio.enabled ? audio.strength : 0.0;
            v.speed = settings->get_effect_speed(v.mode);
            v.image_fit = settings->custom_image_fit();
        } else {
            v.fps = ANIMATION_FPS;
            v.vsync = true;
            v.render_scale = 1.0;
        }
        out.push_back(std::move(v));
    }
    return out;
}

OverlayManager::OverlayManager() : OverlayManager(Options{}) {}

OverlayManager::OverlayManager(Options options) : options_(std::move(options)) {
    audio_data_ = platform::SharedBlock::create(platform::unique_block_name("audio"));
    stats_data_ = platform::SharedBlock::create(platform::unique_block_name("stats"));
    if (!audio_data_ || !stats_data_) {
        platform::log_warning("Shared memory unavailable: overlays start without audio and statistics");
    }
}

OverlayManager::~OverlayManager() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    stop_audio_capture();
    stop_stats_collector();
    stop_overlays();
    stop_idle_covers();
}

void OverlayManager::set_mode(const std::string& mode) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    globals_.mode = mode;
}

void OverlayManager::set_opacity(double opacity) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    globals_.opacity = std::clamp(opacity, 0.1, 1.0);
}

void OverlayManager::set_accent_color(const std::string& color) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    globals_.accent_color = color;
}

void OverlayManager::set_image_path(const std::string& path) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    globals_.image_path = path;
}

void OverlayManager::set_transition_duration(int ms) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    globals_.transition_ms = std::max(0, ms);
}

void OverlayManager::set_stats(bool enabled, const std::string& position) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    globals_.stats_enabled = enabled;
    globals_.stats_position = position;
}

void OverlayManager::start_audio_capture() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (audio_capture_) return;
    try {
        if (!audio_data_) throw std::runtime_error("no shared memory for the audio levels");
        auto capture = std::make_unique<AudioCapture>(*audio_data_, options_.make_meter);
        capture->start();
        audio_capture_ = std::move(capture);
    } catch (const std::exception& e) {
        platform::log_error(std::string("Audio capture failed: ") + e.what());
    }
}

void OverlayManager::stop_audio_capture() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!audio_capture_) return;
    audio_capture_->stop();
    audio_capture_.reset();
}

void OverlayManager::start_stats_collector() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (stats_collector_) return;
    try {
        if (!stats_data_) throw std::runtime_error("no shared memory for the statistics");
        auto collector = std::make_unique<StatsCollector>(*stats_data_, options_.stats_sources);
        collector->start();
        stats_collector_ = std::move(collector);
    } catch (const std::exception& e) {
        platform::log_error(std::string("Stats collector failed: ") + e.what());
    }
}

void OverlayManager::stop_stats_collector() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!stats_collector_) return;
    stats_collector_->stop();
    stats_collector_.reset();
}

void OverlayManager::start_overlays(const std::vector<Monitor>& monitors, const Settings* settings) {
    std::vector<IndexedMonitor> indexed;
    for (size_t i = 0; i < monitors.size(); ++i)
        indexed.emplace_back(static_cast<int>(i), monitors[i]);
    start_overlays(indexed, settings);
}

OverlayGlobals OverlayManager::globals_for_children() const {
    OverlayGlobals globals = globals_;
    if (audio_capture_ && audio_data_) globals.audio_block = audio_data_->name();
    if (stats_data_) globals.stats_block = stats_data_->name();
    return globals;
}

std::optional<OverlayChild> OverlayManager::launch(OverlayStartValues values) {
    OverlayChild child(std::move(values), options_.launcher);
    try {
        child.start();
    } catch (const std::exception& e) {
        // This monitor stays uncovered; the others still start. The user
        // hears of it through take_reports.
        reports_.push_back(std::string("Overlay could not start: ") + e.what());
        return std::nullopt;
    }
    return child;
}

void OverlayManager::start_overlays(const std::vector<IndexedMonitor>& monitors,
                                    const Settings* settings) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    start_audio_capture();
    const auto wanted = resolve_overlay_values(globals_for_children(), monitors, settings);
    // Children that already show the wanted picture on a wanted monitor stay
    // (the covered set moving from one monitor to the next leaves the others
    // alone); all others go before the new ones start.
    std::vector<std::optional<OverlayChild>> kept(wanted.size());
    for (auto& overlay : overlays_) {
        const auto match = std::find_if(wanted.begin(), wanted.end(), [&](const auto& v) {
            return v.monitor == overlay.values().monitor;
        });
        const std::size_t at = static_cast<std::size_t>(match - wanted.begin());
        if (match != wanted.end() && !kept[at] && overlay.values().same_picture(*match) &&
            overlay.process() && overlay.process()->alive()) {
            if (overlay.values().opacity != match->opacity) overlay.set_opacity(match->opacity);
            if (!overlay.values().same_tuning(*match) && overlay.tunable()) overlay.set_tuning(*match);
            kept[at] = std::move(overlay);
        } else {
            overlay.stop();
        }
    }
    overlays_.clear();
    // An idle cover gives way to the overlay of its monitor.
    for (const auto& [index, monitor] : monitors) {
        for (std::size_t i = 0; i < idle_overlays_.size();) {
            if (idle_monitors_[i].second == monitor) {
                idle_overlays_[i].stop();
                idle_overlays_.erase(idle_overlays_.begin() + static_cast<std::ptrdiff_t>(i));
                idle_monitors_.erase(idle_monitors_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    monitors_ = monitors;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (kept[i])
            overlays_.push_back(std::move(*kept[i]));
        else if (auto child = launch(wanted[i]))
            overlays_.push_back(std::move(*child));
    }
}

void OverlayManager::stop_overlays() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    for (auto& overlay : overlays_) overlay.stop();
    overlays_.clear();
    monitors_.clear();
}

std::vector<IndexedMonitor> OverlayManager::set_idle_covers(const std::vector<IndexedMonitor>& monitors,
                                                            const std::string& mode,
                                                            const Settings* settings) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::vector<IndexedMonitor> ended;
    for (std::size_t i = 0; i < idle_overlays_.size();) {
        if (idle_overlays_[i].process() && !idle_overlays_[i].process()->alive()) {
            idle_overlays_[i].stop();  // collects it
            ended.push_back(idle_monitors_[i]);
            idle_overlays_.erase(idle_overlays_.begin() + static_cast<std::ptrdiff_t>(i));
            idle_monitors_.erase(idle_monitors_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    const auto has_ended = [&](const IndexedMonitor& m) {
        return std::any_of(ended.begin(), ended.end(), [&](const auto& e) { return e.second == m.second; });
    };
    std::vector<IndexedMonitor> wanted;
    for (const auto& entry : monitors) {
        if (has_ended(entry)) continue;
        const bool main_covered = !overlays_.empty() &&
                                  std::any_of(monitors_.begin(), monitors_.end(), [&](const auto& m) {
                                      return m.second == entry.second;
                                  });
        if (!main_covered) wanted.push_back(entry);
    }
    const auto is_wanted = [&](const IndexedMonitor& m) {
        return std::any_of(wanted.begin(), wanted.end(),
                           [&](const auto& w) { return w.second == m.second; });
    };
    // First the covers that go: the pointer is on their monitor now.
    for (std::size_t i = 0; i < idle_overlays_.size();) {
        if (!is_wanted(idle_monitors_[i]) || idle_overlays_[i].values().mode != mode) {
            idle_overlays_[i].stop();
            idle_overlays_.erase(idle_overlays_.begin() + static_cast<std::ptrdiff_t>(i));
            idle_monitors_.erase(idle_monitors_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    std::vector<IndexedMonitor> fresh;
    for (const auto& w : wanted)
        if (std::none_of(idle_monitors_.begin(), idle_monitors_.end(),
                         [&](const auto& m) { return m.second == w.second; }))
            fresh.push_back(w);
    if (fresh.empty()) return ended;
    OverlayGlobals globals = globals_for_children();
    globals.mode = mode;
    globals.opacity = 1.0;
    auto values = resolve_overlay_values(globals, fresh, settings, false);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i].leave_on_pointer = true;
        if (auto child = launch(values[i])) {
            idle_overlays_.push_back(std::move(*child));
            idle_monitors_.push_back(fresh[i]);
        }
    }
    return ended;
}

void OverlayManager::stop_idle_covers() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    for (auto& overlay : idle_overlays_) overlay.stop();
    idle_overlays_.clear();
    idle_monitors_.clear();
}

std::vector<IndexedMonitor> OverlayManager::idle_covered() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return idle_monitors_;
}

void OverlayManager::refresh_overlays(const Settings* settings) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (overlays_.empty()) return;
    const auto wanted = resolve_overlay_values(globals_for_children(), monitors_, settings);
    for (auto& overlay : overlays_) {
        const auto match = std::find_if(wanted.begin(), wanted.end(), [&](const auto& v) {
            return v.monitor == overlay.values().monitor;
        });
        if (match == wanted.end()) continue;
        const bool retune = !overlay.values().same_tuning(*match);
        if (!overlay.values().same_picture(*match) || (retune && !overlay.tunable())) {
            overlay.stop();
            if (auto child = launch(*match)) overlay = std::move(*child);
            continue;
        }
        if (overlay.values().opacity != match->opacity) overlay.set_opacity(match->opacity);
        if (retune) overlay.set_tuning(*match);
    }
    // Overlays whose restart failed are dropped from the list.
    std::erase_if(overlays_, [](const OverlayChild& o) { return !o.running(); });
}

std::vector<std::string> OverlayManager::take_reports(const Json& custom_shaders) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    for (auto* list : {&overlays_, &idle_overlays_})
        for (auto& overlay : *list)
            if (const auto reason = overlay.take_report())
                reports_.push_back("Effect \u201c" + effect_title(overlay.values().mode, custom_shaders) +
                                   "\u201d could not start: " + *reason);
    return std::exchange(reports_, {});
}

bool OverlayManager::take_good_start() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    bool any = false;
    for (auto& overlay : overlays_) any = overlay.take_started() || any;
    return any;
}

std::vector<int> OverlayManager::covered_monitor_indices() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::vector<int> out;
    for (const auto& covered : monitors_) out.push_back(covered.first);
    return out;
}

bool OverlayManager::is_active() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return !overlays_.empty();
}

OverlayGlobals OverlayManager::globals() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return globals_;
}

std::vector<OverlayStartValues> OverlayManager::overlay_values() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::vector<OverlayStartValues> out;
    for (const auto& overlay : overlays_) out.push_back(overlay.values());
    return out;
}

std::vector<long> OverlayManager::child_ids() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::vector<long> out;
    for (const auto* list : {&overlays_, &idle_overlays_})
        for (const auto& overlay : *list)
            if (overlay.process()) out.push_back(overlay.process()->id());
    return out;
}

bool OverlayManager::audio_capture_running() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return audio_capture_ != nullptr;
}

bool OverlayManager::audio_device_missing() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return audio_capture_ != nullptr && audio_capture_->device() == AudioCapture::Device::missing;
}

bool OverlayManager::stats_collector_running() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return stats_collector_ != nullptr;
}

}  // namespace orbalune
