// The single-instance lock: a named mutex on Windows, an flock()ed file in
// the settings folder on Linux. Later launches talk to the running instance:
// a second start asks it to show itself, a command (orbalune --toggle) hands
// it one request line and waits for its one-line reply. Windows: a named
// event for the show request and a named pipe for commands, both open to the
// signed-in user only; Linux: a local socket beside the lock file, which
// answers processes of the same user only.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orbalune::platform {

// Takes the lock of the given name. Returns true when another holder has it
// already (Windows: also when the mutex exists but may not be opened, as an
// elevated instance's mutex). The lock taken is kept until the process ends.
// One instance runs per settings folder: Linux: the lock is the file
// "<name>.lock" in `settings_dir` (created when missing), whatever the
// session's environment says; Windows: a per-session named mutex whose name
// includes the settings folder (an installed and a portable copy run side
// by side).
bool is_already_running(const std::string& name, const std::filesystem::path& settings_dir);

// Whether another process holds that lock, without taking it.
bool instance_lock_held(const std::string& name, const std::filesystem::path& settings_dir);

// Asks the instance that holds the lock `name` to show itself, and lets it
// take the foreground (Windows: AllowSetForegroundWindow). False when nobody
// listens: the running instance is still starting (it shows its window
// anyway then) or has gone.
bool ask_running_instance_to_show(const std::string& name,
                                  const std::filesystem::path& settings_dir);

// Sends one request line (no line break inside) to the instance's listener
// and returns its reply line. Nothing when nobody listens (no instance, or
// one that has not made its listener yet) or no reply came within `limit`.
std::optional<std::string> send_instance_request(const std::string& name,
                                                 const std::filesystem::path& settings_dir,
                                                 const std::string& request,
                                                 std::chrono::milliseconds limit);

// What the listener does with each request, on a thread of its own.
struct InstanceRequestHandlers {
    // A second launch asks to be shown (requests that arrive together may
    // be merged into one call).
    std::function<void()> on_show;
    // One request line in, the reply line out; called one request at a time,
    // in the order they arrived, and may wait (the sender waits for it).
    std::function<std::string(const std::string&)> on_command;
};

// Listens for those requests while it lives. Destroying it stops and joins
// its threads. Only the holder of the lock should listen.
class InstanceRequests {
public:
    virtual ~InstanceRequests() = default;
};
// Nothing when the channel cannot be made.
std::unique_ptr<InstanceRequests> listen_for_instance_requests(
    const std::string& name, const std::filesystem::path& settings_dir, InstanceRequestHandlers handlers);

}  // namespace orbalune::platform
