#include "platform/compositing.h"

namespace orbalune::platform {

// Desktop composition cannot be turned off since Windows 8.
bool desktop_composites() { return true; }

}  // namespace orbalune::platform
