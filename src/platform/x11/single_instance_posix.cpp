#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"
#include "platform/single_instance.h"

namespace orbalune::platform {

bool is_already_running(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path folder;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        folder = runtime;
    } else {
        folder = app_data_dir() / "Orbalune";
        std::error_code ec;
        fs::create_directories(folder, ec);
    }
    const fs::path lock_path = folder / (name + ".lock");
    // The descriptor stays open for the life of the process: closing it would
    // release the lock.
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;  // cannot tell: let this instance run
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true;
    }
    return false;
}

}  // namespace orbalune::platform
