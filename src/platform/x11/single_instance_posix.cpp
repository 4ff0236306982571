#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/single_instance.h"

namespace orbalune::platform {
namespace {
namespace fs = std::filesystem;

// The named pipe beside the lock file. The running instance holds it open
// for reading; a second launch writes one byte into it.
fs::path show_pipe_path(const std::string& name, const fs::path& settings_dir) {
    return settings_dir / (name + ".show");
}

class PipeShowRequests final : public ShowRequests {
public:
    PipeShowRequests(fs::path path, int pipe_fd, int wake_read, int wake_write,
                     std::function<void()> on_request)
        : path_(std::move(path)), pipe_fd_(pipe_fd), wake_read_(wake_read), wake_write_(wake_write) {
        thread_ = std::thread([this, on_request = std::move(on_request)] {
            for (;;) {
                pollfd fds[2] = {{wake_read_, POLLIN, 0}, {pipe_fd_, POLLIN, 0}};
                if (::poll(fds, 2, -1) < 0) {
                    if (errno == EINTR) continue;
                    return;
                }
                if (fds[0].revents != 0) return;
                if (fds[1].revents & POLLIN) {
                    char bytes[64];
                    bool any = false;
                    while (::read(pipe_fd_, bytes, sizeof bytes) > 0) any = true;
                    if (any) on_request();
                }
            }
        });
    }
    ~PipeShowRequests() override {
        const char stop = 1;
        [[maybe_unused]] const auto written = ::write(wake_write_, &stop, 1);
        thread_.join();
        ::close(pipe_fd_);
        ::close(wake_read_);
        ::close(wake_write_);
        std::error_code ec;
        fs::remove(path_, ec);
    }

private:
    fs::path path_;
    int pipe_fd_, wake_read_, wake_write_;
    std::thread thread_;
};

}  // namespace

bool is_already_running(const std::string& name, const std::filesystem::path& settings_dir) {
    // Beside the settings file: two instances that share the file share the
    // lock, even when they were started with different runtime folders.
    std::error_code ec;
    fs::create_directories(settings_dir, ec);
    const fs::path lock_path = settings_dir / (name + ".lock");
    // The descriptor stays open for the life of the process: closing it would
    // release the lock. A read-only folder may still hold the lock file.
    int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) fd = ::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;  // cannot tell: let this instance run
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true;
    }
    return false;
}

bool ask_running_instance_to_show(const std::string& name, const std::filesystem::path& settings_dir) {
    const fs::path path = show_pipe_path(name, settings_dir);
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return false;
    // Without a reader (the running instance is still starting, or a crashed
    // one left the pipe behind) the open fails with ENXIO instead of waiting.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const char request = 1;
    const bool told = ::write(fd, &request, 1) == 1;
    ::close(fd);
    return told;
}

std::unique_ptr<ShowRequests> listen_for_show_requests(const std::string& name,
                                                        const std::filesystem::path& settings_dir,
                                                        std::function<void()> on_request) {
    const fs::path path = show_pipe_path(name, settings_dir);
    // The lock is ours, so whatever lies there is a leftover of an instance
    // that ended without removing it.
    ::unlink(path.c_str());
    if (::mkfifo(path.c_str(), 0600) != 0) return nullptr;
    // Opened for reading and writing: it never reports end-of-file when a
    // writer closes, so the listener only wakes for requests.
    const int pipe_fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (pipe_fd < 0) {
        ::unlink(path.c_str());
        return nullptr;
    }
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(pipe_fd);
        ::unlink(path.c_str());
        return nullptr;
    }
    return std::make_unique<PipeShowRequests>(path, pipe_fd, wake[0], wake[1],
                                              std::move(on_request));
}

}  // namespace orbalune::platform
