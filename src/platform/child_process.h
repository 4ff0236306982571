// Child processes started without a shell: spawn, poll, kill and wait, plus a
// short run that captures standard output under a time limit.
//
// Children never outlive the application: on Windows every child joins one
// job object that kills its members when the last handle to it closes (the
// application ending in any way); on Linux the child is set to receive
// SIGKILL when its parent dies.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbalune::platform {

// A group whose members end together with it (Windows: a job object with
// kill-on-close; Linux: nothing to hold, the death signal does the work).
class ChildGroup {
public:
    ChildGroup();
    ~ChildGroup();  // Windows: closes the job, which kills every member
    ChildGroup(const ChildGroup&) = delete;
    ChildGroup& operator=(const ChildGroup&) = delete;

    // The application's own group; never destroyed before the process ends.
    static ChildGroup& application();
    // Windows: the job, or null when it could not be made (error() tells
    // why). Linux: always null.
    void* native_handle() const { return handle_; }
    unsigned long error() const { return error_; }

private:
    void* handle_ = nullptr;
    unsigned long error_ = 0;
};

class ChildProcess {
public:
    // Starts `program` with `arguments` (not including the program name) in
    // `group`. Throws std::runtime_error naming the cause when it cannot start.
    static std::unique_ptr<ChildProcess> spawn(const std::filesystem::path& program,
                                               const std::vector<std::string>& arguments,
                                               ChildGroup& group = ChildGroup::application());
    // Kills the child if it still runs and collects it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    long id() const { return id_; }
    bool alive();
    // Ends the child at once (SIGKILL / TerminateProcess); it gets no chance
    // to clean up. Harmless when it has ended.
    void terminate();
    // Waits at most `limit` for the child to end; true when it has ended.
    bool wait(std::chrono::milliseconds limit);
    // The exit code once ended (a negative signal number for a killed child
    // on Linux); nothing while it runs.
    std::optional<int> exit_code();

private:
    ChildProcess() = default;
    long id_ = -1;
    void* handle_ = nullptr;  // Windows process handle
    std::optional<int> exit_code_;
};

// Starts `program` with `arguments` on its own, outside every group: it
// outlives this process, which does not wait for it, and its standard input
// and output are the null device. Its process id, or nothing when it could
// not be started.
std::optional<long> start_detached(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments);
// Whether a process of that id runs (Linux: also not a zombie).
bool process_running(long id);

// The id of the calling process (the same numbering as ChildProcess::id).
long current_process_id();

struct CapturedRun {
    int exit_code = -1;
    std::string output;  // standard output as text
};

// Runs `program` (looked up on the search path when it has no folder) with
// `arguments`, without a shell and without a console window, capturing its
// standard output. Nothing when it cannot start or exceeds `limit` (it is
// then killed).
std::optional<CapturedRun> run_captured(const std::string& program,
                                        const std::vector<std::string>& arguments,
                                        std::chrono::milliseconds limit);

}  // namespace orbalune::platform
