// Time schedules and application triggers.
#include "app/orbalune_app.h"

namespace orbalune {

// No rule kinds are evaluated yet.
void OrbaluneApp::_check_schedules() {}

}  // namespace orbalune
