// Windows tests: pumps this thread's messages until a condition holds.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>

namespace orbalune::testing {

// Dispatches this thread's messages every 10 ms until `done` holds (true) or
// `limit` passes (false).
inline bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace orbalune::testing
