#include "detect/fullscreen_detector.h"

#include <algorithm>
#include <cstdlib>

namespace orbalune {

std::vector<Monitor> FullscreenDetector::enumerate(platform::Desktop& desktop) {
    std::vector<Monitor> out;
    for (const auto& m : desktop.monitors())
        out.push_back({m.rect.x, m.rect.y, m.rect.width, m.rect.height});
    return out;
}

FullscreenDetector::FullscreenDetector(std::shared_ptr<platform::Desktop> desktop)
    : desktop_(std::move(desktop)), monitors_(enumerate(*desktop_)) {}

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

std::optional<int> FullscreenDetector::get_fullscreen_monitor() {
    const auto info = get_foreground_window_info();
    if (!info) return std::nullopt;
    if (info->shell_window) return std::nullopt;
    if (std::find(EXCLUDED_CLASSES.begin(), EXCLUDED_CLASSES.end(), info->class_name) !=
        EXCLUDED_CLASSES.end())
        return std::nullopt;
    // An unreadable minimised state skips the test.
    if (info->minimized.value_or(false)) return std::nullopt;
    return is_window_fullscreen(info->rect);
}

std::vector<IndexedMonitor> FullscreenDetector::get_other_monitors(int index) const {
    std::lock_guard lock(mutex_);
    std::vector<IndexedMonitor> others;
    for (size_t i = 0; i < monitors_.size(); ++i)
        if (static_cast<int>(i) != index) others.emplace_back(static_cast<int>(i), monitors_[i]);
    return others;
}

}  // namespace orbalune
