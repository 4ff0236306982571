#include "overlay/child/child_control.h"

#include <chrono>
#include <cstdio>

#include "overlay/fade.h"
#include "platform/log.h"

namespace orbalune {
namespace {

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ChildControl::ChildControl(const OverlayStartValues& values, int alpha)
    : ease_(alpha), shown_alpha_(alpha) {
    if (values.control_block) block_ = platform::ControlBlock::open(*values.control_block);
}

void ChildControl::report(const std::string& line, const std::string& reason) {
    platform::log_error(line);
    if (block_) block_->post_report(reason);
}

void ChildControl::report_started() {
    if (block_) block_->post_started();
}

std::optional<platform::LiveTuning> ChildControl::take_tuning() {
    return block_ ? block_->take_tuning() : std::nullopt;
}

bool ChildControl::follow_opacity(const platform::NativeWindow& window) {
    if (!block_) return false;
    const double now = now_ms();
    ease_.set_target(final_alpha(block_->opacity()), now);
    const int alpha = ease_.alpha_at(now);
    if (alpha != shown_alpha_) {
        platform::set_overlay_alpha(window, alpha);
        shown_alpha_ = alpha;
    }
    return ease_.easing(now);
}

}  // namespace orbalune
