#include "overlay/opacity_ease.h"

#include <algorithm>
#include <cmath>

namespace orbalune {

void OpacityEase::set_target(int alpha, double now_ms) {
    if (alpha == to_) return;
    from_ = alpha_at(now_ms);
    to_ = alpha;
    start_ms_ = now_ms;
}

int OpacityEase::alpha_at(double now_ms) const {
    const double t = std::clamp((now_ms - start_ms_) / EASE_MS, 0.0, 1.0);
    return static_cast<int>(std::lround(from_ + (to_ - from_) * t));
}

}  // namespace orbalune
