#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/single_instance.h"

namespace orbalune::platform {

bool is_already_running(const std::string& name, const std::filesystem::path& settings_dir) {
    namespace fs = std::filesystem;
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

}  // namespace orbalune::platform
