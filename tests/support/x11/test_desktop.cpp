#include "support/x11/test_desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/test_env.h"

namespace orbalune::testing {
namespace fs = std::filesystem;

namespace {
std::string test_desktop_script() {
    const char* script = std::getenv("ORBALUNE_TEST_DESKTOP");
    return script ? script : ORBALUNE_DEFAULT_SOURCE_DIR "/tools/test-desktop";
}
std::optional<std::string> getenv_opt(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}
void restore_env(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}
// `value`, else the environment's `name`, else `fallback`; one of `known`.
std::string choose(const std::string& value, const char* name, const std::string& fallback,
                   const std::vector<std::string>& known) {
    std::string chosen = value.empty() ? getenv_opt(name).value_or("") : value;
    if (chosen.empty()) chosen = fallback;
    if (std::find(known.begin(), known.end(), chosen) == known.end())
        throw std::invalid_argument(std::string("unknown test desktop choice ") + name + "=" + chosen);
    return chosen;
}
}  // namespace

TestDesktop::TestDesktop(const DesktopOptions& o) {
    server_ = choose(o.server, "ORBALUNE_TEST_SERVER", "xvfb", {"xvfb", "xorg"});
    wm_ = choose(o.wm, "ORBALUNE_TEST_WM", "openbox",
                 {"openbox", "xfwm4", "mutter", "kwin", "i3", "fluxbox", "icewm", "none"});
    // The environment's compositor goes with the environment's window manager.
    const bool compositor =
        o.compositor || (o.wm.empty() && getenv_opt("ORBALUNE_TEST_COMPOSITOR").value_or("") == "1");
    std::string cmd = test_desktop_script() + " start --monitors " +
                      std::to_string(o.monitors) + " --size " + o.size;
    if (server_ == "xorg") cmd += " --xorg";
    cmd += wm_ == "none" ? " --no-wm" : " --wm " + wm_;
    if (compositor) cmd += " --compositor";
    if (o.panel) cmd += " --panel";
    if (!o.wm_config.empty()) cmd += " --wm-config '" + o.wm_config + "'";
    if (o.tray) cmd += " --tray";
    if (o.audio) cmd += " --audio";
    int code = 0;
    const std::string out = run(cmd, &code);
    std::istringstream lines(out);
    std::string line, bus;
    while (std::getline(lines, line)) {
        if (line.rfind("export ", 0) == 0) line = line.substr(7);
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "DISPLAY") display_ = value;
        if (key == "XDG_RUNTIME_DIR") runtime_dir_ = value;
        if (key == "TEST_DESKTOP_STATE") state_ = value;
        if (key == "DBUS_SESSION_BUS_ADDRESS") bus = value;
    }
    if (code != 0 || display_.empty() || state_.empty())
        throw std::runtime_error("test desktop did not start: " + out);
    old_display_ = getenv_opt("DISPLAY");
    old_runtime_ = getenv_opt("XDG_RUNTIME_DIR");
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime_dir_.c_str(), 1);
    // The window manager's private session bus, for the clients too.
    if (!bus.empty()) {
        old_bus_ = getenv_opt("DBUS_SESSION_BUS_ADDRESS");
        set_bus_ = true;
        setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    }
}

TestDesktop::~TestDesktop() {
    run(test_desktop_script() + " stop " + state_);
    restore_env("DISPLAY", old_display_);
    restore_env("XDG_RUNTIME_DIR", old_runtime_);
    if (set_bus_) restore_env("DBUS_SESSION_BUS_ADDRESS", old_bus_);
}

std::string TestDesktop::monitor_name(int index) const {
    return server_ == "xorg" ? "DUMMY" + std::to_string(index) : "MON" + std::to_string(index + 1);
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
                 const fs::path& output_file) {
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        for (const auto& assignment : extra_env) ::putenv(const_cast<char*>(assignment.c_str()));
        if (!output_file.empty()) {
            const int fd = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
                ::close(fd);
            }
        }
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
}

Process::~Process() {
    if (running()) {
        kill_now(9);
        wait(std::chrono::seconds(5));
    }
}

bool Process::running() {
    if (status_ || pid_ <= 0) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return false;
    }
    return r == 0;
}

std::optional<int> Process::wait(std::chrono::milliseconds limit) {
    wait_until([this] { return !running(); }, limit);
    return status_;
}

void Process::kill_now(int signal_number) {
    if (pid_ > 0 && !status_) ::kill(pid_, signal_number);
}

std::string run(const std::string& command, int* exit_code) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        if (exit_code) *exit_code = -1;
        return out;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    if (exit_code) *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool process_gone(pid_t pid) {
    if (::kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const auto close = text.rfind(')');
    return close == std::string::npos || (close + 2 < text.size() && text[close + 2] == 'Z');
}

std::vector<pid_t> child_pids(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        const auto close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && state != 'Z') children.push_back(std::stoi(name));
    }
    return children;
}

std::optional<Rgb> screen_pixel(int x, int y) {
    int code = 0;
    const std::string out = run("import -window root -crop 1x1+" + std::to_string(x) + "+" +
                                    std::to_string(y) + " -depth 8 txt:- 2>/dev/null",
                                &code);
    // "0,0: (255,0,0)  #FF0000  red"
    const auto open = out.find("(", out.find(':'));
    if (code != 0 || open == std::string::npos) return std::nullopt;
    Rgb c;
    if (std::sscanf(out.c_str() + open, "(%d,%d,%d", &c.r, &c.g, &c.b) != 3) return std::nullopt;
    return c;
}

fs::path app_executable() {
    const char* exe = std::getenv("ORBALUNE_EXE");
    return exe ? fs::path(exe) : fs::path(ORBALUNE_DEFAULT_EXE);
}

bool wait_for_settings_window(std::chrono::milliseconds limit) {
    // The tray icon and its menu carry the same title: the window is the wide
    // one (at least 400 px: on a small monitor it fills the work area).
    return wait_until(
        [] {
            const std::string widths = run(
                "for id in $(xdotool search --onlyvisible --name '^Orbalune$' 2>/dev/null); do "
                "xwininfo -id $id | awk '/Width:/ {print $2}'; done");
            std::istringstream lines(widths);
            for (std::string width; std::getline(lines, width);)
                if (!width.empty() && std::stoi(width) >= 400) return true;
            return false;
        },
        limit);
}

fs::path overlay_executable() {
    const char* exe = std::getenv("ORBALUNE_OVERLAY_EXE");
    return exe ? fs::path(exe) : fs::path(ORBALUNE_DEFAULT_OVERLAY_EXE);
}

}  // namespace orbalune::testing
