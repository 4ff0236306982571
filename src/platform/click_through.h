// A small always-on-top panel that clicks may pass through to the windows
// below it.
#pragma once

#include <cstdint>

namespace orbalune::platform {

// Lets pointer input pass through the top-level window (true) or be taken by
// it again (false), and keeps it above other windows without taking the
// focus. X11: an empty XShape input region; Windows: WS_EX_TRANSPARENT on a
// layered tool window. False when it could not be done.
bool set_click_through(std::uintptr_t native_window, bool enabled);

}  // namespace orbalune::platform
