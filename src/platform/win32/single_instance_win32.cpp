#include <windows.h>

#include "platform/single_instance.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {

bool is_already_running(const std::string& name) {
    // The handle is never closed: the mutex marks this instance while it lives.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, widen(name).c_str());
    return mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace orbalune::platform
