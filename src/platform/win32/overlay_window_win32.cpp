#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/log.h"
#include "platform/overlay_window.h"
#include "platform/win32/no_activate_win32.h"

namespace orbalune::platform {
namespace {

// WDA_EXCLUDEFROMCAPTURE, which older SDK headers do not name.
constexpr DWORD EXCLUDE_FROM_CAPTURE = 0x11;

// Windows 10 version 2004: the first build that knows the value. Earlier
// builds take it for WDA_MONITOR, which blacks the window out of captures
// (or refuse it), so there it is not asked for.
constexpr DWORD FIRST_EXCLUDING_BUILD = 19041;

HWND hwnd_of(const NativeWindow& w) { return reinterpret_cast<HWND>(w.window); }

// The real build number: RtlGetVersion, which (unlike GetVersionEx) does not
// depend on the program's manifest. 0 when it cannot be read.
DWORD windows_build() {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr) return 0;
    auto get_version =
        reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (get_version == nullptr) return 0;
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (get_version(&info) != 0) return 0;
    return info.dwMajorVersion > 10 ? FIRST_EXCLUDING_BUILD : info.dwBuildNumber;
}

// Says once per process whether overlays are kept out of screen captures.
void log_exclusion_once(const std::string& text) {
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) log_info(text);
}

void exclude_from_capture(HWND hwnd) {
    const DWORD build = windows_build();
    const std::string on = "Windows build " + std::to_string(build);
    if (build < FIRST_EXCLUDING_BUILD) {
        log_exclusion_once("Capture exclusion off: " + on +
                           " is older than 19041, overlays show in screen captures");
        return;
    }
    if (SetWindowDisplayAffinity(hwnd, EXCLUDE_FROM_CAPTURE))
        log_exclusion_once("Capture exclusion active (" + on + ")");
    else
        log_exclusion_once("Capture exclusion refused (" + on + ", error " +
                           std::to_string(GetLastError()) + "), overlays show in screen captures");
}

}  // namespace

void prepare_overlay_window(const NativeWindow& w, const Rect& r) {
    HWND hwnd = hwnd_of(w);
    if (hwnd == nullptr) return;
    // Topmost, no taskbar button or task-switcher entry, per-window alpha;
    // not WS_EX_TRANSPARENT, so clicks land on the overlay.
    const LONG ex_style = GetWindowLongW(hwnd, GWL_EXSTYLE);
    SetWindowLongW(hwnd, GWL_EXSTYLE, ex_style | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd, 0, 0, LWA_ALPHA);
    // Never the foreground window, shown or clicked: the game keeps the
    // keyboard, and an exclusive-fullscreen one is not minimised.
    never_activate(hwnd);
    // In the topmost band, then just below the system widget when it is up
    // (a topmost window moved after another topmost one stays topmost).
    SetWindowPos(hwnd, HWND_TOPMOST, r.x, r.y, r.width, r.height, SWP_NOACTIVATE);
    HWND hud = find_hud_window();
    SetWindowPos(hwnd, hud != nullptr ? hud : HWND_TOPMOST, r.x, r.y, r.width, r.height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Only where the system has it; elsewhere the overlay shows in screen
    // captures, and nothing else changes.
    exclude_from_capture(hwnd);
}

void set_overlay_alpha(const NativeWindow& w, int alpha) {
    HWND hwnd = hwnd_of(w);
    if (hwnd == nullptr) return;
    SetLayeredWindowAttributes(hwnd, 0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), LWA_ALPHA);
}

}  // namespace orbalune::platform
