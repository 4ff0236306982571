#include "overlay/overlay_window.h"

#include "platform/paths.h"

namespace orbalune {

ChildLauncher own_executable_launcher() {
    return [](const std::vector<std::string>& arguments) {
        return platform::ChildProcess::spawn(platform::executable_path(), arguments);
    };
}

OverlayWindow::OverlayWindow(OverlayStartValues values, ChildLauncher launcher)
    : values_(std::move(values)), launcher_(std::move(launcher)) {}

OverlayWindow::~OverlayWindow() { stop(); }

std::vector<std::string> OverlayWindow::child_arguments(const OverlayStartValues& values) {
    // Pure ASCII (\u escapes), so no code page on the way can change it.
    return {OVERLAY_CHILD_SWITCH, start_values_to_json(values).dump(-1, ' ', true)};
}

void OverlayWindow::start() {
    if (running_) return;
    process_ = launcher_(child_arguments(values_));
    running_ = true;
}

void OverlayWindow::stop() {
    if (!running_) return;
    if (process_ && process_->alive()) {
        process_->terminate();
        if (!process_->wait(STOP_WAIT)) process_->terminate();
    }
    running_ = false;
    process_.reset();
}

}  // namespace orbalune
