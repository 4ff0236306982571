// Waiting in tests that run the toolkit: its events are handled while the
// condition is polled.
#pragma once

#include <QApplication>

#include <chrono>
#include <functional>

#include "support/x11/test_desktop.h"

namespace orbalune::testing {

inline bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return wait_until(
        [&] {
            QApplication::processEvents();
            return condition();
        },
        limit);
}

inline void pump_for(std::chrono::milliseconds time) {
    pump_until([] { return false; }, time);
}

}  // namespace orbalune::testing
