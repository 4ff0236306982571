#include <windows.h>

#include "platform/desktop.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {
namespace {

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
                         {w.left, w.top, w.right - w.left, w.bottom - w.top}});
    }
    return TRUE;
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
        return info;
    }
};

}  // namespace

std::unique_ptr<Desktop> make_desktop() { return std::make_unique<Win32Desktop>(); }

}  // namespace orbalune::platform
