// Caps a frame loop at a number of frames per second.
#pragma once

#include <chrono>

namespace orbalune {

class FrameLimiter {
public:
    // fps 0 or less: no cap.
    explicit FrameLimiter(int fps);

    // Waits until at least 1/fps seconds have passed since the previous tick
    // (or since construction), then returns the seconds between the two ticks.
    double tick();

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_{};
    Clock::time_point last_;
};

}  // namespace orbalune
