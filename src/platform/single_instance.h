// The single-instance lock: a named mutex on Windows, an flock()ed file in the
// user's runtime folder on Linux.
#pragma once

#include <string>

namespace orbalune::platform {

// Takes the lock of the given name. Returns true when another holder has it
// already (Windows: also when the mutex exists but may not be opened, as an
// elevated instance's mutex). The lock taken is kept until the process ends.
bool is_already_running(const std::string& name);

}  // namespace orbalune::platform
