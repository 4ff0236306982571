#include "platform/quit_signal.h"

namespace orbalune::platform {

void watch_quit_signals() {}
bool quit_signal_received() { return false; }

}  // namespace orbalune::platform
