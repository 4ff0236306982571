// A frameless top-level window that must still have a taskbar button.
#pragma once

#include <cstdint>

namespace orbalune::platform {

// Gives the native top-level window a taskbar button. Returns true when the
// window's style was changed and it must be hidden and shown again for the
// shell to notice; false when nothing needed changing or the step failed.
// Windows: clears WS_EX_TOOLWINDOW and sets WS_EX_APPWINDOW. X11: a normal
// top-level window has its button already.
bool give_taskbar_button(std::uintptr_t native_window);

}  // namespace orbalune::platform
