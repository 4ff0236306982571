#include "platform/native_frame.h"

namespace orbalune::platform {

// The window manager moves and resizes on request (_NET_WM_MOVERESIZE, asked
// by the toolkit at each drag) and snaps or tiles as it does for any window.
bool install_native_frame(std::uintptr_t, NativeFrameHooks) { return false; }

void remove_native_frame(std::uintptr_t) {}

}  // namespace orbalune::platform
