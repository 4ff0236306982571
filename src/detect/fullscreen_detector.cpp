#include "detect/fullscreen_detector.h"

#include <algorithm>
#include <cstdlib>

#include "platform/child_process.h"

namespace orbalune {

std::vector<Monitor> FullscreenDetector::enumerate(platform::Desktop& desktop) {
    std::vector<Monitor> out;
    for (const auto& m : desktop.monitors())
        out.push_back({m.rect.x, m.rect.y, m.rect.width, m.rect.height});
    return out;
}

FullscreenDetector::FullscreenDetector(std::shared_ptr<platform::Desktop> desktop)
    : desktop_(std::move(desktop)),
      monitors_(enumerate(*desktop_)),
      own_processes_([] { return std::vector<long>{platform::current_process_id()}; }) {}

std::vector<Monitor> FullscreenDetector::monitors() const {
    std::lock_guard lock(mutex_);
    return monitors_;
}

bool FullscreenDetector::refresh_monitors() {
    std::vector<Monitor> now = enumerate(*desktop_);
    std::lock_guard lock(mutex_);
    if (now.empty() || now == monitors_) return false;
    monitors_ = std::move(now);
    return true;
}

FullscreenDetector::FullscreenDetector() : FullscreenDetector(platform::make_desktop()) {}

std::optional<platform::ForegroundWindow> FullscreenDetector::get_foreground_window_info() {
    auto info = desktop_->foreground_window();
    if (!info || info->handle == 0) return std::nullopt;
    return info;
}

std::optional<int> FullscreenDetector::is_window_fullscreen(const platform::Rect& r) const {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < monitors_.size(); ++i) {
        const Monitor& m = monitors_[i];
        if (std::abs(r.x - m.x) <= TOLERANCE && std::abs(r.y - m.y) <= TOLERANCE &&
            std::abs(r.width - m.width) <= TOLERANCE && std::abs(r.height - m.height) <= TOLERANCE)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

void FullscreenDetector::set_own_processes(ProcessIds own_processes) {
    own_processes_ = std::move(own_processes);
}

std::optional<int> FullscreenDetector::get_fullscreen_monitor() {
    const auto info = get_foreground_window_info();
    if (info && info->process_id != 0) {
        // An overlay is a topmost window exactly the size of its monitor, and
        // a click focuses it: taken for a game, it would move the overlays
        // onto the game's monitor. Our windows leave the answer unchanged.
        const auto own = own_processes_();
        if (std::find(own.begin(), own.end(), info->process_id) != own.end()) {
            // ... as long as the game that gave it is still there and still
            // fullscreen: when it ends, the system may hand the foreground to
            // one of our windows (the settings window), and the overlays must
            // go all the same.
            if (last_answer_) {
                const auto game = desktop_->window(last_window_);
                if (!game || foreign_window_fullscreen(*game) != last_answer_) last_answer_.reset();
            }
            return last_answer_;
        }
    }
    last_answer_ = info ? foreign_window_fullscreen(*info) : std::nullopt;
    last_window_ = last_answer_ ? info->handle : 0;
    return last_answer_;
}

std::optional<int> FullscreenDetector::foreign_window_fullscreen(
    const platform::ForegroundWindow& info) const {
    if (info.shell_window) return std::nullopt;
    if (std::find(EXCLUDED_CLASSES.begin(), EXCLUDED_CLASSES.end(), info.class_name) !=
        EXCLUDED_CLASSES.end()) {
        const bool shell_owner =
            info.class_name != IMMERSIVE_CLASS || info.process_name.empty() ||
            std::find(SHELL_PROCESSES.begin(), SHELL_PROCESSES.end(), info.process_name) !=
                SHELL_PROCESSES.end();
        if (shell_owner) return std::nullopt;
    }
    // An unreadable minimised state skips the test.
    if (info.minimized.value_or(false)) return std::nullopt;
    const auto rect = rect_to_match(info);
    return rect ? is_window_fullscreen(*rect) : std::nullopt;
}

std::optional<platform::Rect> FullscreenDetector::rect_to_match(const platform::ForegroundWindow& info) {
    if (info.unmanaged) return info.rect;
    if (info.fullscreen_state && info.client_rect.width > 0 && info.client_rect.height > 0)
        return info.client_rect;
    if (info.fullscreen_state) return info.rect;
    if (info.maximized_both) return std::nullopt;
    return info.rect;
}

std::optional<int> FullscreenDetector::monitor_of(const platform::Rect& r) const {
    std::lock_guard lock(mutex_);
    const long cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    std::optional<int> best;
    long best_area = 0;
    for (size_t i = 0; i < monitors_.size(); ++i) {
        const Monitor& m = monitors_[i];
        if (cx >= m.x && cx < m.x + m.width && cy >= m.y && cy < m.y + m.height)
            return static_cast<int>(i);
        const long w = std::min<long>(r.x + r.width, m.x + m.width) - std::max(r.x, m.x);
        const long h = std::min<long>(r.y + r.height, m.y + m.height) - std::max(r.y, m.y);
        if (w > 0 && h > 0 && w * h > best_area) {
            best_area = w * h;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::optional<int> FullscreenDetector::get_active_monitor() {
    const auto info = get_foreground_window_info();
    bool counts = info && !info->shell_window && !info->minimized.value_or(false);
    if (counts && info->process_id != 0) {
        const auto own = own_processes_();
        counts = std::find(own.begin(), own.end(), info->process_id) == own.end();
    }
    if (counts) {
        last_active_window_ = info->handle;
        return monitor_of(info->rect);
    }
    if (last_active_window_ == 0) return std::nullopt;
    const auto last = desktop_->window(last_active_window_);
    if (!last) {
        last_active_window_ = 0;
        return std::nullopt;
    }
    return monitor_of(last->rect);
}

std::vector<IndexedMonitor> FullscreenDetector::get_other_monitors(int index) const {
    std::lock_guard lock(mutex_);
    std::vector<IndexedMonitor> others;
    for (size_t i = 0; i < monitors_.size(); ++i)
        if (static_cast<int>(i) != index) others.emplace_back(static_cast<int>(i), monitors_[i]);
    return others;
}

}  // namespace orbalune
