// Integration-test helpers: a private test desktop (tools/test-desktop) for
// the test's lifetime, child processes with a time limit, and commands that
// drive the desktop (wmctrl, xdotool, import).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbalune::testing {

struct DesktopOptions {
    int monitors = 3;
    std::string size = "640x360";
    bool compositor = false;
    bool tray = false;
    bool audio = false;
    bool window_manager = true;  // false: no window manager (--no-wm)
};

// Starts a desktop and points this process's DISPLAY and XDG_RUNTIME_DIR at
// it; stops exactly what it started when destroyed.
class TestDesktop {
public:
    explicit TestDesktop(const DesktopOptions& options = {});
    ~TestDesktop();
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    const std::string& display() const { return display_; }
    const std::string& runtime_dir() const { return runtime_dir_; }

private:
    std::string display_;
    std::string runtime_dir_;
    std::string state_;
    std::optional<std::string> old_display_, old_runtime_;
};

// A child process started without a shell.
class Process {
public:
    Process(const std::vector<std::string>& argv,
            const std::vector<std::string>& extra_env = {},
            const std::filesystem::path& output_file = {});
    ~Process();  // kills the process if still running
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Waits up to `limit` for the exit; returns the exit code, or nullopt on
    // time-out (or -signal for a signalled end).
    std::optional<int> wait(std::chrono::milliseconds limit);
    void kill_now(int signal_number = 9);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a command line through /bin/sh and returns its standard output.
std::string run(const std::string& command, int* exit_code = nullptr);

// Polls `condition` every 50 ms until it holds or `limit` passes.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit);

// True once `pid` has ended: no such process, or a zombie nobody reaped yet
// (an orphan's new parent may not reap at once).
bool process_gone(pid_t pid);

// Process ids of the live children of `parent`.
std::vector<pid_t> child_pids(pid_t parent);

// RGB of one screen pixel (via `import -window root`).
struct Rgb {
    int r = 0, g = 0, b = 0;
};
std::optional<Rgb> screen_pixel(int x, int y);

std::filesystem::path app_executable();
// The overlay child executable built beside it.
std::filesystem::path overlay_executable();

// Waits until the application's settings window, which opens after the
// start-up card, is on screen (it takes the focus when it opens).
bool wait_for_settings_window(std::chrono::milliseconds limit);

}  // namespace orbalune::testing
