// Keeps a child process from outliving the process that started it.
#pragma once

namespace orbalune::platform {

// The environment variable in which a parent may hand its process id to the
// child, so that the child can tell whether its parent is still the one that
// started it.
inline constexpr const char* PARENT_PID_ENV = "ORBALUNE_PARENT_PID";

// Linux: asks the kernel for SIGKILL when the parent ends, then checks that
// the parent did not end already (its id differs from PARENT_PID_ENV, or,
// without that variable, the process was handed to init); if it did, the
// process exits at once.
// Windows: nothing to do; the parent's job object ends its children.
void tie_to_parent();

}  // namespace orbalune::platform
