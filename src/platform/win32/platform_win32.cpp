#include <windows.h>

#include <initializer_list>

#include "platform/platform.h"

namespace orbalune::platform {
namespace {

template <class Fn>
Fn lookup(const wchar_t* module, const char* name) {
    HMODULE handle = GetModuleHandleW(module);
    if (handle == nullptr) handle = LoadLibraryW(module);
    return handle ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(handle, name)))
                  : nullptr;
}

}  // namespace

void initialise() {
    // Per-monitor DPI awareness: window and monitor rectangles then share one
    // physical pixel space. The executable's manifest asks for it already; a
    // program without that manifest (a test) asks here. Per-monitor v2 where
    // the system has it, else v1 (Windows 8.1 and early Windows 10), and only
    // then system-wide awareness. A refusal with "access denied" means the
    // awareness is set already, by the manifest: nothing more to do.
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    if (auto set_context = lookup<SetContextFn>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        for (const auto context : {-4, -3}) {  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE(_V2)
            if (set_context(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(context)))) return;
            if (GetLastError() == ERROR_ACCESS_DENIED) return;
        }
    }
    using SetAwarenessFn = HRESULT(WINAPI*)(int);
    if (auto set_awareness = lookup<SetAwarenessFn>(L"shcore.dll", "SetProcessDpiAwareness")) {
        const HRESULT result = set_awareness(2);  // PROCESS_PER_MONITOR_DPI_AWARE
        if (SUCCEEDED(result) || result == E_ACCESSDENIED) return;
    }
    SetProcessDPIAware();
}

}  // namespace orbalune::platform

namespace orbalune::platform {

bool can_show_windows() { return true; }

bool tray_icon_may_be_hidden() { return true; }

}  // namespace orbalune::platform
