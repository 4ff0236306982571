// The single-instance lock: a named mutex on Windows, an flock()ed file in
// the settings folder on Linux.
#pragma once

#include <filesystem>
#include <string>

namespace orbalune::platform {

// Takes the lock of the given name. Returns true when another holder has it
// already (Windows: also when the mutex exists but may not be opened, as an
// elevated instance's mutex). The lock taken is kept until the process ends.
// Linux: the lock is the file "<name>.lock" in `settings_dir` (created when
// missing), so one instance runs per settings folder whatever the session's
// environment says. Windows: a per-session named mutex; `settings_dir` is
// not used.
bool is_already_running(const std::string& name, const std::filesystem::path& settings_dir);

}  // namespace orbalune::platform
