// Folders and files of the running program and the user.
#pragma once

#include <filesystem>
#include <string>

namespace orbalune::platform {

// The user's roaming application-data folder; empty when none is known (the
// caller then works relative to the working directory).
// Windows: %APPDATA% when set and not empty.
// Linux: $APPDATA when set and not empty, else $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path app_data_dir();

// The user's local (machine-bound, not roaming) application-data folder, for
// files such as logs that must not travel with a roaming profile.
// Windows: %LOCALAPPDATA% when set and not empty, else app_data_dir().
// Linux: app_data_dir().
std::filesystem::path local_app_data_dir();

// Full path of the running executable.
std::filesystem::path executable_path();

// Full path of another program of this installation, `base_name` beside the
// running executable, with the system's ending for programs (".exe" on
// Windows). The path is given whether or not the file exists.
std::filesystem::path sibling_executable(const std::string& base_name);

// Replaces `path` with `data` through a temporary file in the same folder and
// an atomic rename, so readers see either the old or the new content. Returns
// false (leaving the old file) when any step fails. Windows: a rename refused
// because another program holds the file open (sharing violation, access
// denied) is tried again for about half a second.
bool write_file_atomically(const std::filesystem::path& path, const std::string& data);

}  // namespace orbalune::platform
