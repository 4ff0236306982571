// A frameless top-level window that must still have a taskbar button.
#pragma once

#include <cstdint>

namespace orbalune::platform {

// Gives the native top-level window a taskbar button. Done before the window
// is first shown, the shell sees the button at that show; a window already
// shown must be hidden and shown again for it. Returns true when the style
// was changed; false when nothing needed changing or the step failed.
// Windows: clears WS_EX_TOOLWINDOW and sets WS_EX_APPWINDOW. X11: a normal
// top-level window has its button already.
bool give_taskbar_button(std::uintptr_t native_window);

}  // namespace orbalune::platform
