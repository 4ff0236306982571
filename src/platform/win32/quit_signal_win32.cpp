#include <windows.h>

#include <atomic>
#include <string>

#include "platform/quit_signal.h"

namespace orbalune::platform {
namespace {

std::atomic<bool> quit_requested{false};

// A polite end from outside reaches a Windows program as WM_CLOSE to its
// top-level windows (taskkill without /F, the installer replacing the
// program) or as the end of the session. This hidden window takes both and
// only records them; the application's own quit follows.
LRESULT CALLBACK quit_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CLOSE:
            quit_requested = true;
            return 0;  // the window stays until the process ends
        case WM_ENDSESSION:
            if (wparam) quit_requested = true;
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

// True when this process runs with an elevated ("as administrator") token.
bool running_elevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool ok = GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size);
    CloseHandle(token);
    return ok && elevation.TokenIsElevated != 0;
}

// This program's full path, as the installer reads a process's image path;
// empty when it cannot be read.
std::wstring own_program_path() {
    std::wstring path(32768, L'\0');
    DWORD size = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(GetCurrentProcess(), 0, path.data(), &size)) return {};
    path.resize(size);
    return path;
}

}  // namespace

// The window belongs to the calling thread (the user-interface thread, whose
// event loop dispatches its messages); its class name lets the installer find
// a running Orbalune. Its title says whether that Orbalune runs elevated: the
// system drops a normal installer's WM_CLOSE to an elevated window and denies
// it taskkill, so the installer asks the user to close it instead (a window's
// title is readable across privilege levels). The title also names the
// program's path ("Orbalune: C:\...\orbalune.exe"), so that the installer
// closes only the copy in its own folder, not a portable one elsewhere.
void watch_quit_signals() {
    static bool created = false;
    if (created) return;
    created = true;
    WNDCLASSW wc{};
    wc.lpfnWndProc = quit_window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrbaluneQuitListener";
    RegisterClassW(&wc);
    std::wstring title = running_elevated() ? L"Orbalune (administrator)" : L"Orbalune";
    if (const std::wstring path = own_program_path(); !path.empty()) title += L": " + path;
    CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, title.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
                    nullptr, wc.hInstance, nullptr);
}

bool quit_signal_received() { return quit_requested; }

void request_quit() { quit_requested = true; }

void end_on_quit_signals() {}

}  // namespace orbalune::platform
