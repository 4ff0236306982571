#include "platform/process_guard.h"

namespace orbalune::platform {

// The overlay manager puts every child in a job object that is closed with
// the application, however it ends, and the system then ends the children.
void tie_to_parent() {}

}  // namespace orbalune::platform
