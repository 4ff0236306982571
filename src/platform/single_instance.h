// The single-instance lock: a named mutex on Windows, an flock()ed file in
// the settings folder on Linux. A second launch asks the running instance to
// show itself before it exits: through a named event on Windows, through a
// named pipe (FIFO) beside the lock file on Linux.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace orbalune::platform {

// Takes the lock of the given name. Returns true when another holder has it
// already (Windows: also when the mutex exists but may not be opened, as an
// elevated instance's mutex). The lock taken is kept until the process ends.
// Linux: the lock is the file "<name>.lock" in `settings_dir` (created when
// missing), so one instance runs per settings folder whatever the session's
// environment says. Windows: a per-session named mutex; `settings_dir` is
// not used.
bool is_already_running(const std::string& name, const std::filesystem::path& settings_dir);

// Asks the instance that holds the lock `name` to show itself, and lets it
// take the foreground (Windows: AllowSetForegroundWindow). False when nobody
// listens: the running instance is still starting (it shows its window
// anyway then) or has gone.
bool ask_running_instance_to_show(const std::string& name,
                                  const std::filesystem::path& settings_dir);

// Listens for those requests while it lives: `on_request` is called on a
// thread of its own once per request (requests that arrive together may be
// merged into one call). Destroying it stops and joins that thread. Only the
// holder of the lock should listen.
class ShowRequests {
public:
    virtual ~ShowRequests() = default;
};
// Nothing when the channel cannot be made.
std::unique_ptr<ShowRequests> listen_for_show_requests(const std::string& name,
                                                        const std::filesystem::path& settings_dir,
                                                        std::function<void()> on_request);

}  // namespace orbalune::platform
