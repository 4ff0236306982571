#include "platform/taskbar.h"

namespace orbalune::platform {

// Task bars list every normal top-level window that does not ask to be
// skipped, frame or no frame.
bool give_taskbar_button(std::uintptr_t) { return false; }

}  // namespace orbalune::platform
