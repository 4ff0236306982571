#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/process_guard.h"

namespace orbalune::platform {

void tie_to_parent() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before the request was made: then the signal
    // never comes, and the process has been handed to another parent.
    const pid_t parent = getppid();
    if (const char* expected = std::getenv(PARENT_PID_ENV); expected && *expected) {
        char* end = nullptr;
        const long pid = std::strtol(expected, &end, 10);
        if (end != expected && *end == '\0' && pid > 0) {
            if (parent != static_cast<pid_t>(pid)) _exit(0);
            return;
        }
    }
    if (parent == 1) _exit(0);
}

}  // namespace orbalune::platform
