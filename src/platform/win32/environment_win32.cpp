#include <windows.h>

#include <cstdlib>

#include "platform/environment.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {

std::optional<std::string> environment_variable(const std::string& name) {
    const std::wstring wide_name = widen(name);
    std::wstring buffer(256, L'\0');
    while (true) {
        SetLastError(ERROR_SUCCESS);
        const DWORD n =
            GetEnvironmentVariableW(wide_name.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();  // set and empty
        }
        if (n < buffer.size()) {
            buffer.resize(n);
            return narrow(buffer);
        }
        buffer.resize(n);  // n counts the terminating NUL when the buffer is too small
    }
}

void set_environment_variable(const std::string& name, const std::optional<std::string>& value) {
    // The C library's copy and the process's block both change, so that
    // children and getenv() see the same.
    _wputenv_s(widen(name).c_str(), value ? widen(*value).c_str() : L"");
    SetEnvironmentVariableW(widen(name).c_str(), value ? widen(*value).c_str() : nullptr);
}

}  // namespace orbalune::platform
