#include "overlay/frame_limiter.h"

#include <thread>

namespace orbalune {

FrameLimiter::FrameLimiter(int fps) : last_(Clock::now()) {
    if (fps > 0)
        period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

double FrameLimiter::tick() {
    const Clock::time_point due = last_ + period_;
    if (Clock::now() < due) std::this_thread::sleep_until(due);
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace orbalune
