// A request to end the application that comes from outside it: SIGTERM,
// SIGINT or SIGHUP on Linux. The handler only records it; the watch loop
// looks at the record and runs the normal quit, so a polite kill leaves
// nothing behind. (Windows ends a program without a signal to catch; its
// children go with the job object.)
#pragma once

namespace orbalune::platform {

// Installs the handlers; idempotent.
void watch_quit_signals();
// True once such a request has arrived.
bool quit_signal_received();

}  // namespace orbalune::platform
