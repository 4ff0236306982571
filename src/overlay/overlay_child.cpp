#include "overlay/overlay_child.h"

#include "platform/paths.h"
#include "platform/shared_block.h"

namespace orbalune {

ChildLauncher overlay_executable_launcher() {
    return [](const std::vector<std::string>& arguments) {
        return platform::ChildProcess::spawn(platform::sibling_executable(OVERLAY_EXECUTABLE),
                                             arguments);
    };
}

OverlayChild::OverlayChild(OverlayStartValues values, ChildLauncher launcher)
    : values_(std::move(values)), launcher_(std::move(launcher)) {}

OverlayChild::~OverlayChild() { stop(); }

std::vector<std::string> OverlayChild::child_arguments(const OverlayStartValues& values) {
    // Pure ASCII (\u escapes), so no code page on the way can change it.
    return {OVERLAY_CHILD_SWITCH, start_values_to_json(values).dump(-1, ' ', true)};
}

void OverlayChild::start() {
    if (running_) return;
    control_ = platform::ControlBlock::create(platform::unique_block_name("control"),
                                              static_cast<float>(values_.opacity));
    values_.control_block = control_ ? std::optional(control_->name()) : std::nullopt;
    try {
        process_ = launcher_(child_arguments(values_));
    } catch (...) {
        control_.reset();
        values_.control_block.reset();
        throw;
    }
    running_ = true;
}

void OverlayChild::set_opacity(double opacity) {
    values_.opacity = opacity;
    if (control_) control_->set_opacity(static_cast<float>(opacity));
}

std::optional<std::string> OverlayChild::take_report() {
    return control_ ? control_->take_report() : std::nullopt;
}

void OverlayChild::stop() {
    if (!running_) return;
    if (process_ && process_->alive()) {
        process_->terminate();
        if (!process_->wait(STOP_WAIT)) process_->terminate();
    }
    running_ = false;
    process_.reset();
    control_.reset();
}

}  // namespace orbalune
