// Entry of the overlay executable: started by the overlay manager with the
// start switch and the start values as one JSON document.
#include <cstdio>
#include <stdexcept>

#include "overlay/child/overlay_process.h"
#include "overlay/overlay_start_values.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/process_guard.h"
#include "platform/program_arguments.h"
#include "platform/quit_signal.h"

int main(int argc, char** argv) {
    using namespace orbalune;
    // The arguments as UTF-8 whatever the system's code page (Windows reads
    // them as UTF-16), so that non-ASCII paths in the start values survive.
    const auto arguments = platform::program_arguments(argc, argv);
    if (arguments.size() < 3 || arguments[1] != OVERLAY_CHILD_SWITCH) {
        std::printf("usage: %s %s START_VALUES_JSON\n", argc > 0 ? argv[0] : "orbalune-overlay",
                    OVERLAY_CHILD_SWITCH);
        return 2;
    }
    // Standard error only: several children run at once, and one file
    // written by several processes cannot be rotated safely. A child's
    // failure line also reaches the application through its control block,
    // and the application's log file records it.
    platform::start_logging("orbalune-overlay", {}, {.level = platform::log_level_from_environment()});
    platform::initialise();
    platform::end_on_quit_signals();
    platform::tie_to_parent();
    const Json document = Json::parse(arguments[2], nullptr, false);
    try {
        if (document.is_discarded()) throw std::invalid_argument("not JSON");
        return run_overlay_process(start_values_from_json(document));
    } catch (const std::invalid_argument& e) {
        platform::log_error(std::string("Bad overlay start values: ") + e.what());
        return 2;
    }
}
