#include <windows.h>

#include <iterator>

#include "platform/desktop.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {
namespace {

// The device interface path of the active monitor on a display output
// (\\.\DISPLAY1): it names the monitor and its connection and stays the
// same when the outputs are listed in another order. "" when unreadable.
std::string monitor_identity(const wchar_t* output) {
    DISPLAY_DEVICEW device{};
    device.cb = sizeof(device);
    for (DWORD i = 0; EnumDisplayDevicesW(output, i, &device, EDD_GET_DEVICE_INTERFACE_NAME); ++i) {
        if ((device.StateFlags & DISPLAY_DEVICE_ACTIVE) != 0 && device.DeviceID[0] != L'\0')
            return narrow(device.DeviceID);
        device = DISPLAY_DEVICEW{};
        device.cb = sizeof(device);
    }
    return {};
}

BOOL CALLBACK collect_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto* list = reinterpret_cast<std::vector<MonitorInfo>*>(data);
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& r = info.rcMonitor;
        const RECT& w = info.rcWork;
        list->push_back({{r.left, r.top, r.right - r.left, r.bottom - r.top},
                         (info.dwFlags & MONITORINFOF_PRIMARY) != 0,
                         narrow(info.szDevice),
                         {w.left, w.top, w.right - w.left, w.bottom - w.top},
                         monitor_identity(info.szDevice)});
    }
    return TRUE;
}

// The lower-case file name of the process's program; "" when unreadable.
std::string program_name(DWORD process) {
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle == nullptr) return {};
    wchar_t path[MAX_PATH * 2];
    DWORD size = static_cast<DWORD>(std::size(path));
    std::wstring name;
    if (QueryFullProcessImageNameW(handle, 0, path, &size)) {
        name.assign(path, size);
        if (const auto slash = name.find_last_of(L"\\/"); slash != std::wstring::npos)
            name.erase(0, slash + 1);
        CharLowerBuffW(name.data(), static_cast<DWORD>(name.size()));
    }
    CloseHandle(handle);
    return narrow(name);
}

class Win32Desktop final : public Desktop {
public:
    std::vector<MonitorInfo> monitors() override {
        std::vector<MonitorInfo> list;
        EnumDisplayMonitors(nullptr, nullptr, collect_monitor, reinterpret_cast<LPARAM>(&list));
        return list;
    }

    std::optional<ForegroundWindow> foreground_window() override {
        HWND hwnd = GetForegroundWindow();
        if (hwnd == nullptr) return std::nullopt;
        return window(reinterpret_cast<std::uintptr_t>(hwnd));
    }

    std::optional<ForegroundWindow> window(std::uintptr_t handle) override {
        HWND hwnd = reinterpret_cast<HWND>(handle);
        if (hwnd == nullptr || !IsWindow(hwnd)) return std::nullopt;
        wchar_t class_name[256];
        const int length = GetClassNameW(hwnd, class_name, 256);
        if (length <= 0) return std::nullopt;
        RECT r;
        if (!GetWindowRect(hwnd, &r)) return std::nullopt;
        ForegroundWindow info;
        info.handle = reinterpret_cast<std::uintptr_t>(hwnd);
        info.class_name = narrow(std::wstring(class_name, static_cast<size_t>(length)));
        info.rect = {r.left, r.top, r.right - r.left, r.bottom - r.top};
        SetLastError(0);
        const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
        if (style != 0 || GetLastError() == 0) info.minimized = (style & WS_MINIMIZE) != 0;
        DWORD process = 0;
        if (GetWindowThreadProcessId(hwnd, &process) != 0) info.process_id = static_cast<long>(process);
        if (process != 0) info.process_name = program_name(process);
        return info;
    }
};

}  // namespace

std::unique_ptr<Desktop> make_desktop() { return std::make_unique<Win32Desktop>(); }

}  // namespace orbalune::platform
