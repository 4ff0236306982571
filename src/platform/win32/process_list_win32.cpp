// Running processes from a Toolhelp snapshot: each entry's image file name.
#include <windows.h>

#include <tlhelp32.h>

#include "platform/process_list.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {

std::optional<std::vector<RunningProcess>> running_processes(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<RunningProcess> result;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    bool more = Process32FirstW(snapshot, &entry) != FALSE;
    bool late = false;
    while (more) {
        if (std::chrono::steady_clock::now() > deadline) {
            late = true;
            break;
        }
        result.push_back({narrow(entry.szExeFile), {}});
        more = Process32NextW(snapshot, &entry) != FALSE;
    }
    CloseHandle(snapshot);
    if (late || result.empty()) return std::nullopt;
    return result;
}

const char* program_name_example() { return "app.exe"; }

}  // namespace orbalune::platform
