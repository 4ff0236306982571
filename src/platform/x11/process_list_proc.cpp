// Running processes from /proc: the base name of each /proc/<pid>/exe link
// and the command name in /proc/<pid>/comm.
#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <fstream>

#include "platform/process_list.h"

namespace orbalune::platform {
namespace {

bool is_pid(const char* name) {
    if (*name == '\0') return false;
    for (; *name != '\0'; ++name)
        if (std::isdigit(static_cast<unsigned char>(*name)) == 0) return false;
    return true;
}

std::string image_name_of(const std::string& dir) {
    char target[PATH_MAX];
    const ssize_t n = readlink((dir + "/exe").c_str(), target, sizeof target - 1);
    if (n <= 0) return {};
    std::string path(target, static_cast<std::size_t>(n));
    // A replaced or deleted binary shows as "/path/name (deleted)".
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.ends_with(deleted)) path.resize(path.size() - deleted.size());
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string short_name_of(const std::string& dir) {
    std::ifstream in(dir + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

}  // namespace

std::optional<std::vector<RunningProcess>> running_processes(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return std::nullopt;
    std::vector<RunningProcess> result;
    bool late = false;
    while (const dirent* entry = readdir(proc)) {
        if (!is_pid(entry->d_name)) continue;
        if (std::chrono::steady_clock::now() > deadline) {
            late = true;
            break;
        }
        const std::string dir = std::string("/proc/") + entry->d_name;
        RunningProcess p{image_name_of(dir), short_name_of(dir)};
        // Gone between listing and reading.
        if (p.image_name.empty() && p.short_name.empty()) continue;
        result.push_back(std::move(p));
    }
    closedir(proc);
    if (late) return std::nullopt;
    return result;
}

const char* program_name_example() { return "firefox"; }

}  // namespace orbalune::platform
