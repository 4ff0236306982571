#include <windows.h>

#include "platform/platform.h"

namespace orbalune::platform {

void initialise() {
    // Per-monitor DPI awareness: window and monitor rectangles then share one
    // physical pixel space. Looked up at run time; older systems lack it.
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    auto set_context = user32 ? reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(
                                    GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                              : nullptr;
    if (set_context == nullptr || !set_context(reinterpret_cast<HANDLE>(-4))) SetProcessDPIAware();
}

}  // namespace orbalune::platform

namespace orbalune::platform {

bool can_show_windows() { return true; }

}  // namespace orbalune::platform
