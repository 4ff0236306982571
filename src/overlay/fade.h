// The opacity steps of an overlay's fade in and fade out.
#pragma once

#include <vector>

namespace orbalune {

struct FadePlan {
    std::vector<int> alphas;  // values to set, in order, each 0..255
    double step_ms = 0.0;     // sleep after each value; 0 for a jump
};

// Duration 0 or less: one value, the end clamped to 0..255, and no wait.
// Otherwise steps = max(1, duration / 16) and steps + 1 values
// start + (end - start) * i / steps, truncated toward zero and clamped,
// each followed by a wait of duration / steps milliseconds.
FadePlan fade_plan(int start_alpha, int end_alpha, int duration_ms);

// The final alpha of an overlay: int(255 * opacity), truncated, within 0..255.
int final_alpha(double opacity);

}  // namespace orbalune
