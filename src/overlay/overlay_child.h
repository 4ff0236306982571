// The handle of one overlay child process: its sixteen start values, a
// running flag and the process.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "overlay/overlay_start_values.h"
#include "platform/child_process.h"
#include "platform/control_block.h"

namespace orbalune {

// Starts a child with the given arguments; throws std::runtime_error when it
// cannot.
using ChildLauncher =
    std::function<std::unique_ptr<platform::ChildProcess>(const std::vector<std::string>&)>;

// The overlay executable's name, without the system's ending for programs.
inline constexpr const char* OVERLAY_EXECUTABLE = "orbalune-overlay";

// Starts the overlay executable that lies beside the running one.
ChildLauncher overlay_executable_launcher();

// The tuning of the start values as the control block carries it: the
// palette record read as the shader overlay reads it.
platform::LiveTuning live_tuning(const OverlayStartValues& values);

class OverlayChild {
public:
    static constexpr std::chrono::seconds STOP_WAIT{2};

    OverlayChild(OverlayStartValues values, ChildLauncher launcher);
    ~OverlayChild();
    OverlayChild(OverlayChild&&) = default;
    OverlayChild& operator=(OverlayChild&&) = default;

    // The child's command-line arguments: the switch and the values as
    // pure-ASCII JSON.
    static std::vector<std::string> child_arguments(const OverlayStartValues& values);

    // Starts the child unless it runs, with a control block of its own
    // (left out when the system refuses one); returns once it is started,
    // without waiting for its window. Throws std::runtime_error when it
    // cannot start.
    void start();
    // Ends the child from outside: terminate, wait at most 2 s, terminate
    // again if it still lives. Nothing when not running.
    void stop();

    // Asks the running child to ease to another opacity (kept in the values).
    void set_opacity(double opacity);
    // Whether the running child can take new tuning live (it has a control block).
    bool tunable() const { return running_ && control_ != nullptr; }
    // Hands the running child the palette, audio strength and speed of
    // `values` for its next frame (kept in the values); needs tunable().
    void set_tuning(const OverlayStartValues& values);
    // The reason the child posted since the last call, if any.
    std::optional<std::string> take_report();
    // Whether the child said since the last call that its effect shows.
    bool take_started();

    bool running() const { return running_; }
    const OverlayStartValues& values() const { return values_; }
    platform::ChildProcess* process() const { return process_.get(); }

private:
    OverlayStartValues values_;
    ChildLauncher launcher_;
    bool running_ = false;
    std::unique_ptr<platform::ChildProcess> process_;
    std::unique_ptr<platform::ControlBlock> control_;
};

}  // namespace orbalune
