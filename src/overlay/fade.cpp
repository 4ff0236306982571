#include "overlay/fade.h"

#include <algorithm>
#include <cmath>

namespace orbalune {
namespace {

int clamp_alpha(double value) {
    if (!(value > 0.0)) return 0;  // also NaN
    return static_cast<int>(std::min(255.0, std::trunc(value)));
}

}  // namespace

FadePlan fade_plan(int start_alpha, int end_alpha, int duration_ms) {
    FadePlan plan;
    if (duration_ms <= 0) {
        plan.alphas.push_back(clamp_alpha(end_alpha));
        return plan;
    }
    const int steps = std::max(1, duration_ms / 16);
    plan.step_ms = static_cast<double>(duration_ms) / steps;
    plan.alphas.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        plan.alphas.push_back(clamp_alpha(start_alpha + (end_alpha - start_alpha) * t));
    }
    return plan;
}

int final_alpha(double opacity) { return clamp_alpha(255.0 * opacity); }

}  // namespace orbalune
