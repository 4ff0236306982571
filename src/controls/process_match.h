// Whether a program of a given image name is among the running processes.
#pragma once

#include <string_view>
#include <vector>

#include "platform/process_list.h"

namespace orbalune {

// The whole image name matches, without regard to case ("Game.EXE" finds
// "game.exe"; "a" finds no "app.exe"). Where only the kernel's 15-character
// command name is known, a longer name matches by its first 15 characters.
bool process_list_contains(const std::vector<platform::RunningProcess>& processes,
                           std::string_view image_name);

// The same against the processes running now; false when they cannot be
// listed within three seconds.
bool is_process_running(std::string_view image_name);

}  // namespace orbalune
