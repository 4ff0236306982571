#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/single_instance.h"

namespace orbalune::platform {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t MAX_REQUEST = 64 * 1024;
// A sender that connects and then says nothing holds the listener this long.
constexpr int SENDER_TIMEOUT_MS = 2000;
constexpr const char* SHOW_REQUEST = "show";

// The local socket beside the lock file. The running instance listens on it;
// later launches connect, send one line and read one line back.
fs::path socket_path(const std::string& name, const fs::path& settings_dir) {
    return settings_dir / (name + ".sock");
}

// Calls `use` with the socket's address. A path too long for the address
// goes through the folder opened here (/proc/self/fd/N/name), which any
// folder depth fits.
template <class F>
bool with_address(const fs::path& path, F&& use) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string text = path.string();
    int folder = -1;
    if (text.size() >= sizeof address.sun_path) {
        folder = ::open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) return false;
        text = "/proc/self/fd/" + std::to_string(folder) + "/" + path.filename().string();
        if (text.size() >= sizeof address.sun_path) {
            ::close(folder);
            return false;
        }
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    const bool ok = use(reinterpret_cast<const sockaddr*>(&address), static_cast<socklen_t>(sizeof address));
    if (folder >= 0) ::close(folder);
    return ok;
}

bool write_all(int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::send(fd, data.data() + written, data.size() - written, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// One line (without its line break) read before `deadline`; nothing on
// time-out, error, or a line longer than MAX_REQUEST. End of input ends the
// line too.
std::optional<std::string> read_line(int fd, Clock::time_point deadline) {
    std::string line;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char bytes[4096];
        const ssize_t n = ::recv(fd, bytes, sizeof bytes, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return line.empty() ? std::nullopt : std::optional<std::string>(line);
        line.append(bytes, static_cast<std::size_t>(n));
        if (const auto end = line.find('\n'); end != std::string::npos) {
            line.resize(end);
            return line;
        }
        if (line.size() > MAX_REQUEST) return std::nullopt;
    }
}

// A socket connected to the instance's, or -1. Only a socket of this user
// is spoken to.
int connect_to_instance(const fs::path& path) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid())
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const bool connected = with_address(path, [&](const sockaddr* address, socklen_t size) {
        int result;
        do result = ::connect(fd, address, size);
        while (result != 0 && errno == EINTR);
        return result == 0;
    });
    if (!connected) {
        ::close(fd);
        return -1;
    }
    return fd;
}

class SocketInstanceRequests final : public InstanceRequests {
public:
    SocketInstanceRequests(fs::path path, int listen_fd, int wake_read, int wake_write,
                           InstanceRequestHandlers handlers)
        : path_(std::move(path)), listen_fd_(listen_fd), wake_read_(wake_read), wake_write_(wake_write),
          handlers_(std::move(handlers)) {
        thread_ = std::thread([this] { serve(); });
    }
    ~SocketInstanceRequests() override {
        const char stop = 1;
        [[maybe_unused]] const auto written = ::write(wake_write_, &stop, 1);
        thread_.join();
        ::close(listen_fd_);
        ::close(wake_read_);
        ::close(wake_write_);
        std::error_code ec;
        fs::remove(path_, ec);
    }

private:
    void serve() {
        for (;;) {
            pollfd fds[2] = {{wake_read_, POLLIN, 0}, {listen_fd_, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[0].revents != 0) return;
            if (!(fds[1].revents & POLLIN)) continue;
            const int peer = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0) continue;
            answer(peer);
            ::close(peer);
        }
    }

    // One sender, one request: only a process of this user is heard.
    void answer(int peer) {
        ucred credentials{};
        socklen_t size = sizeof credentials;
        if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
            credentials.uid != ::geteuid())
            return;
        const auto line = read_line(peer, Clock::now() + std::chrono::milliseconds(SENDER_TIMEOUT_MS));
        if (!line) return;
        if (*line == SHOW_REQUEST) {
            if (handlers_.on_show) handlers_.on_show();
            return;
        }
        if (!handlers_.on_command) return;
        write_all(peer, handlers_.on_command(*line) + "\n");
    }

    fs::path path_;
    int listen_fd_, wake_read_, wake_write_;
    InstanceRequestHandlers handlers_;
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

bool instance_lock_held(const std::string& name, const std::filesystem::path& settings_dir) {
    const fs::path lock_path = settings_dir / (name + ".lock");
    const int fd = ::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // A shared lock is refused while the instance holds its exclusive one.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

bool ask_running_instance_to_show(const std::string& name, const std::filesystem::path& settings_dir) {
    // Without a listener (the running instance is still starting, or a
    // crashed one left the socket behind) the connection is refused at once.
    const int fd = connect_to_instance(socket_path(name, settings_dir));
    if (fd < 0) return false;
    const bool told = write_all(fd, std::string(SHOW_REQUEST) + "\n");
    ::close(fd);
    return told;
}

std::optional<std::string> send_instance_request(const std::string& name,
                                                 const std::filesystem::path& settings_dir,
                                                 const std::string& request,
                                                 std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    const int fd = connect_to_instance(socket_path(name, settings_dir));
    if (fd < 0) return std::nullopt;
    std::optional<std::string> reply;
    if (write_all(fd, request + "\n")) reply = read_line(fd, deadline);
    ::close(fd);
    return reply;
}

std::unique_ptr<InstanceRequests> listen_for_instance_requests(const std::string& name,
                                                               const std::filesystem::path& settings_dir,
                                                               InstanceRequestHandlers handlers) {
    const fs::path path = socket_path(name, settings_dir);
    // The lock is ours, so whatever lies there is a leftover of an instance
    // that ended without removing it.
    ::unlink(path.c_str());
    const int listen_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_fd < 0) return nullptr;
    const bool bound = with_address(path, [&](const sockaddr* address, socklen_t size) {
        return ::bind(listen_fd, address, size) == 0;
    });
    // Only this user may connect (the peer's uid is checked as well).
    if (!bound || ::chmod(path.c_str(), 0600) != 0 || ::listen(listen_fd, 16) != 0) {
        ::close(listen_fd);
        if (bound) ::unlink(path.c_str());
        return nullptr;
    }
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(listen_fd);
        ::unlink(path.c_str());
        return nullptr;
    }
    return std::make_unique<SocketInstanceRequests>(path, listen_fd, wake[0], wake[1], std::move(handlers));
}

}  // namespace orbalune::platform
