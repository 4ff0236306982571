#include <windows.h>

#include "platform/single_instance.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {

bool is_already_running(const std::string& name, const std::filesystem::path&) {
    // The handle is never closed: the mutex marks this instance while it lives.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, widen(name).c_str());
    const DWORD error = GetLastError();
    if (mutex != nullptr) return error == ERROR_ALREADY_EXISTS;
    // The mutex exists but we may not open it: an elevated first instance
    // made it, and its mutex denies our ordinary token.
    return error == ERROR_ACCESS_DENIED;
}

}  // namespace orbalune::platform
