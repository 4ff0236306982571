// Entry of the overlay executable: started by the overlay manager with the
// start switch and the start values as one JSON document.
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "overlay/child/overlay_process.h"
#include "overlay/overlay_start_values.h"
#include "platform/platform.h"
#include "platform/process_guard.h"

int main(int argc, char** argv) {
    using namespace orbalune;
    if (argc < 3 || std::strcmp(argv[1], OVERLAY_CHILD_SWITCH) != 0) {
        std::printf("usage: %s %s START_VALUES_JSON\n", argv[0], OVERLAY_CHILD_SWITCH);
        return 2;
    }
    platform::initialise();
    platform::tie_to_parent();
    const Json document = Json::parse(argv[2], nullptr, false);
    try {
        if (document.is_discarded()) throw std::invalid_argument("not JSON");
        return run_overlay_process(start_values_from_json(document));
    } catch (const std::invalid_argument& e) {
        std::printf("Bad overlay start values: %s\n", e.what());
        return 2;
    }
}
