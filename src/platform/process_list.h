// The programs that are running now, by image name: a process snapshot on
// Windows, /proc on Linux.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace orbalune::platform {

struct RunningProcess {
    // The image's file name ("app.exe", "steam"); empty when it cannot be
    // read (a process of another user on Linux).
    std::string image_name;
    // Linux only: the kernel's command name, cut to its first 15 characters.
    std::string short_name;
};

// Every running process, or nothing when the list cannot be read within
// `limit`.
std::optional<std::vector<RunningProcess>> running_processes(
    std::chrono::milliseconds limit = std::chrono::milliseconds(3000));

// A program name as this system shows it, for an empty name field's hint
// ("app.exe", "firefox").
const char* program_name_example();

}  // namespace orbalune::platform
