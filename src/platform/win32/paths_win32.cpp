#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/environment.h"
#include "platform/paths.h"
#include "platform/utf8_path.h"

namespace orbalune::platform {
namespace fs = std::filesystem;

fs::path app_data_dir() {
    const auto appdata = environment_variable("APPDATA");
    if (appdata && !appdata->empty()) return path_from_utf8(*appdata);
    return {};
}

fs::path local_app_data_dir() {
    const auto local = environment_variable("LOCALAPPDATA");
    if (local && !local->empty()) return path_from_utf8(*local);
    return app_data_dir();
}

fs::path executable_path() {
    std::wstring buffer(MAX_PATH, L'\0');
    while (true) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return fs::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

namespace {

// Virus scanners, the search indexer and backup tools open a file that has
// just changed, and while they hold it the replacement fails with a sharing
// violation or access denied. They let go within moments: try again a few
// times, waiting a little longer each time (about 0.5 s in all).
bool replace_file(const fs::path& from, const fs::path& to) {
    constexpr int ATTEMPTS = 10;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || attempt == ATTEMPTS)
            return false;
        Sleep(static_cast<DWORD>(10 * attempt));
    }
}

}  // namespace

bool write_file_atomically(const fs::path& path, const std::string& data) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(L".");
    std::random_device rd;
    const fs::path temp =
        folder / (L"." + path.filename().wstring() + L"." + std::to_wstring(rd()) + L".tmp");
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
              written == data.size();
    ok = FlushFileBuffers(file) && ok;
    CloseHandle(file);
    if (ok) ok = replace_file(temp, path);
    if (!ok) DeleteFileW(temp.c_str());
    return ok;
}

}  // namespace orbalune::platform
