#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/child_process.h"

namespace orbalune::platform {
namespace {
using Clock = std::chrono::steady_clock;

std::optional<int> status_to_code(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return std::nullopt;
}

// Forks and execs. Everything the child touches is prepared before the fork,
// and the child makes only async-signal-safe calls. The exec error travels
// back through a close-on-exec pipe, so a program that cannot start is an
// error here rather than a child that exits with 127. `stdout_fd` >= 0 becomes
// the child's standard output.
pid_t fork_exec(const std::string& program, const std::vector<std::string>& arguments,
                bool search_path, int stdout_fd) {
    std::vector<std::string> storage;
    storage.push_back(program);
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    // The child learns who started it, so that it can tell whether that
    // parent has already gone (the overlay child checks this at start).
    std::vector<std::string> env_storage;
    const std::string parent_entry = "ORBALUNE_PARENT_PID=";
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, parent_entry.c_str(), parent_entry.size()) != 0) env_storage.push_back(*e);
    env_storage.push_back(parent_entry + std::to_string(::getpid()));
    std::vector<char*> envp;
    for (auto& s : env_storage) envp.push_back(s.data());
    envp.push_back(nullptr);

    int error_pipe[2];
    if (::pipe2(error_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int e = errno;
        ::close(error_pipe[0]);
        ::close(error_pipe[1]);
        throw std::runtime_error(std::string("fork: ") + std::strerror(e));
    }
    if (pid == 0) {
        // Die with the parent, however it ends; it may already be gone.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        if (stdout_fd >= 0) {
            ::dup2(stdout_fd, STDOUT_FILENO);
            const int null_fd = ::open("/dev/null", O_WRONLY);
            if (null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
        }
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (search_path)
            ::execvpe(argv[0], argv.data(), envp.data());
        else
            ::execve(argv[0], argv.data(), envp.data());
        const int e = errno;
        [[maybe_unused]] auto n = ::write(error_pipe[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(error_pipe[1]);
    int child_errno = 0;
    ssize_t n;
    do {
        n = ::read(error_pipe[0], &child_errno, sizeof child_errno);
    } while (n < 0 && errno == EINTR);
    ::close(error_pipe[0]);
    if (n == sizeof child_errno) {
        int status;
        ::waitpid(pid, &status, 0);
        throw std::runtime_error(program + ": " + std::strerror(child_errno));
    }
    return pid;
}

}  // namespace

ChildGroup::ChildGroup() = default;
ChildGroup::~ChildGroup() = default;

ChildGroup& ChildGroup::application() {
    static ChildGroup* group = new ChildGroup();  // lives until the process ends
    return *group;
}

std::unique_ptr<ChildProcess> ChildProcess::spawn(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments,
                                                  ChildGroup&) {
    std::unique_ptr<ChildProcess> child(new ChildProcess());
    child->id_ = fork_exec(program.string(), arguments, false, -1);
    return child;
}

ChildProcess::~ChildProcess() {
    if (exit_code_ || id_ <= 0) return;
    terminate();
    wait(std::chrono::seconds(2));
}

bool ChildProcess::alive() { return !exit_code().has_value(); }

std::optional<int> ChildProcess::exit_code() {
    if (exit_code_ || id_ <= 0) return exit_code_;
    int status = 0;
    const pid_t r = ::waitpid(static_cast<pid_t>(id_), &status, WNOHANG);
    if (r == static_cast<pid_t>(id_)) {
        exit_code_ = status_to_code(status);
        if (!exit_code_) exit_code_ = -1;
    } else if (r < 0 && errno == ECHILD) {
        exit_code_ = -1;  // collected elsewhere: it has ended
    }
    return exit_code_;
}

void ChildProcess::terminate() {
    if (!exit_code()) ::kill(static_cast<pid_t>(id_), SIGKILL);
}

bool ChildProcess::wait(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    auto pause = std::chrono::milliseconds(1);
    while (!exit_code()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    return true;
}

long current_process_id() { return static_cast<long>(::getpid()); }

std::optional<CapturedRun> run_captured(const std::string& program,
                                        const std::vector<std::string>& arguments,
                                        std::chrono::milliseconds limit) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    pid_t pid;
    try {
        pid = fork_exec(program, arguments, program.find('/') == std::string::npos, out[1]);
    } catch (const std::exception&) {
        ::close(out[0]);
        ::close(out[1]);
        return std::nullopt;
    }
    ::close(out[1]);
    const auto deadline = Clock::now() + limit;
    CapturedRun result;
    bool timed_out = false;
    char buffer[4096];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            timed_out = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) continue;  // time-out is seen at the top
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // end of output
        result.output.append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    while (!timed_out) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (Clock::now() >= deadline) timed_out = true;
        else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (timed_out) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return std::nullopt;
    }
    const auto code = status_to_code(status);
    if (!code) return std::nullopt;
    result.exit_code = *code;
    return result;
}

}  // namespace orbalune::platform

namespace orbalune::platform {

std::optional<long> start_detached(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments) {
    std::vector<std::string> storage{program.string()};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    // The grandchild's id comes back through the pipe.
    int id_pipe[2];
    if (::pipe2(id_pipe, O_CLOEXEC) != 0) return std::nullopt;
    // Twice forked: the grandchild belongs to no one here (init adopts it),
    // in a session of its own, so it lives on after this process ends.
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(id_pipe[0]);
        ::close(id_pipe[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0) {
            [[maybe_unused]] auto n = ::write(id_pipe[1], &grandchild, sizeof grandchild);
            ::_exit(grandchild > 0 ? 0 : 1);
        }
        const int null_fd = ::open("/dev/null", O_RDWR);
        if (null_fd >= 0)
            for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(null_fd, fd);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(id_pipe[1]);
    pid_t grandchild = -1;
    ssize_t n;
    do n = ::read(id_pipe[0], &grandchild, sizeof grandchild);
    while (n < 0 && errno == EINTR);
    ::close(id_pipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (n != sizeof grandchild || grandchild <= 0) return std::nullopt;
    return static_cast<long>(grandchild);
}

bool process_running(long id) {
    // The third field of /proc/<id>/stat is the state; Z is a zombie.
    std::FILE* file = std::fopen(("/proc/" + std::to_string(id) + "/stat").c_str(), "r");
    if (file == nullptr) return false;
    char text[512] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    const char* end = std::strrchr(text, ')');
    return n > 0 && end != nullptr && end[1] == ' ' && end[2] != 'Z' && end[2] != 'X';
}

}  // namespace orbalune::platform
