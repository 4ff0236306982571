// What the test desktop's audio server reports about recording streams
// (through pactl): a test that plays a tone first waits until the meter
// records from the device it plays to.
#pragma once

#include <sstream>
#include <string>

#include "support/x11/test_desktop.h"

namespace orbalune::testing {

// True while some client records from the source named `source` (a sink's
// monitor, e.g. "vsink.monitor").
inline bool recording_from(const std::string& source) {
    std::string index;
    std::istringstream sources(run("pactl list sources short 2>/dev/null"));
    for (std::string line; std::getline(sources, line);) {
        std::istringstream fields(line);
        std::string id, name;
        if (fields >> id >> name && name == source) index = id;
    }
    if (index.empty()) return false;
    std::istringstream outputs(run("pactl list source-outputs short 2>/dev/null"));
    for (std::string line; std::getline(outputs, line);) {
        std::istringstream fields(line);
        std::string id, from;
        if (fields >> id >> from && from == index) return true;
    }
    return false;
}

}  // namespace orbalune::testing
