// The handle of one overlay child process: its sixteen start values, a
// running flag and the process.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "overlay/overlay_start_values.h"
#include "platform/child_process.h"

namespace orbalune {

// Starts a child with the given arguments; throws std::runtime_error when it
// cannot.
using ChildLauncher =
    std::function<std::unique_ptr<platform::ChildProcess>(const std::vector<std::string>&)>;

// Starts this program's own executable.
ChildLauncher own_executable_launcher();

class OverlayWindow {
public:
    static constexpr std::chrono::seconds STOP_WAIT{2};

    OverlayWindow(OverlayStartValues values, ChildLauncher launcher);
    ~OverlayWindow();
    OverlayWindow(OverlayWindow&&) = default;
    OverlayWindow& operator=(OverlayWindow&&) = default;

    // The child's command-line arguments: the switch and the values as
    // pure-ASCII JSON.
    static std::vector<std::string> child_arguments(const OverlayStartValues& values);

    // Starts the child unless it runs; returns once it is started, without
    // waiting for its window. Throws std::runtime_error when it cannot start.
    void start();
    // Ends the child from outside: terminate, wait at most 2 s, terminate
    // again if it still lives. Nothing when not running.
    void stop();

    bool running() const { return running_; }
    const OverlayStartValues& values() const { return values_; }
    platform::ChildProcess* process() const { return process_.get(); }

private:
    OverlayStartValues values_;
    ChildLauncher launcher_;
    bool running_ = false;
    std::unique_ptr<platform::ChildProcess> process_;
};

}  // namespace orbalune
