// A running overlay's move to a new opacity: the window's alpha goes from
// where it is to the new value over a short time instead of jumping.
#pragma once

namespace orbalune {

class OpacityEase {
public:
    static constexpr double EASE_MS = 250.0;

    explicit OpacityEase(int alpha) : from_(alpha), to_(alpha) {}

    // A new wanted alpha at time `now_ms`: the ease starts again from the
    // alpha shown at that moment. The same target changes nothing.
    void set_target(int alpha, double now_ms);
    // The alpha to show at `now_ms` (linear in time, whole numbers).
    int alpha_at(double now_ms) const;
    // Whether the alpha still changes after `now_ms`.
    bool easing(double now_ms) const { return now_ms < start_ms_ + EASE_MS && from_ != to_; }
    int target() const { return to_; }

private:
    int from_;
    int to_;
    double start_ms_ = -EASE_MS;
};

}  // namespace orbalune
