#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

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

bool map_overlay_window(const NativeWindow& w, int) { return hwnd_of(w) != nullptr; }

bool toolkit_shows_overlay() { return true; }

Rect overlay_window_rect(const NativeWindow& w) {
    RECT r{};
    if (hwnd_of(w) == nullptr || !GetWindowRect(hwnd_of(w), &r)) return {};
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void focus_overlay_window(const NativeWindow&) {}

// HWND_TOPMOST keeps the overlay above normal windows without help.
struct OverlayStacking::State {};
OverlayStacking::~OverlayStacking() { stop(); }
bool OverlayStacking::start(const NativeWindow& w) { return hwnd_of(w) != nullptr; }
void OverlayStacking::stop() {}

// The fade runs where it is asked for, as it always has here.
struct OverlayFade::State {};
OverlayFade::~OverlayFade() { wait(); }
void OverlayFade::start(const NativeWindow& w, std::vector<int> alphas, double step_ms) {
    const auto begin = std::chrono::steady_clock::now();
    const std::chrono::duration<double, std::milli> step(step_ms);
    for (size_t i = 0; i < alphas.size(); ++i) {
        set_overlay_alpha(w, alphas[i]);
        if (step_ms > 0)
            std::this_thread::sleep_until(
                begin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            step * static_cast<double>(i + 1)));
    }
}
void OverlayFade::wait() {}

}  // namespace orbalune::platform
