#include <windows.h>

#include "platform/autostart.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {
namespace {
constexpr const wchar_t* RUN_KEY = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
}

bool set_autostart_entry(const std::string& name, bool enable,
                         const std::filesystem::path& executable) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, RUN_KEY, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return false;
    const std::wstring value_name = widen(name);
    LONG result = ERROR_SUCCESS;
    if (enable) {
        // Quoted, so a path with spaces is read whole at logon.
        const std::wstring command = L"\"" + executable.wstring() + L"\" --autostart";
        result = RegSetValueExW(key, value_name.c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(command.c_str()),
                                static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    } else {
        result = RegDeleteValueW(key, value_name.c_str());
        if (result == ERROR_FILE_NOT_FOUND) result = ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

std::optional<std::string> read_autostart_entry(const std::string& name) {
    wchar_t buffer[2048];
    DWORD size = sizeof(buffer);
    if (RegGetValueW(HKEY_CURRENT_USER, RUN_KEY, widen(name).c_str(), RRF_RT_REG_SZ, nullptr,
                     buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return narrow(buffer);
}

bool autostart_entry_runs(const std::string& name, const std::filesystem::path& executable) {
    const auto command = read_autostart_entry(name);
    if (!command) return false;
    // The program: quoted, or up to the first space.
    const std::wstring text = widen(*command);
    std::wstring program;
    if (!text.empty() && text[0] == L'"') {
        const size_t end = text.find(L'"', 1);
        if (end == std::wstring::npos) return false;
        program = text.substr(1, end - 1);
    } else {
        program = text.substr(0, text.find(L' '));
    }
    const std::wstring a = std::filesystem::path(program).lexically_normal().wstring();
    const std::wstring b = executable.lexically_normal().wstring();
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

const char* autostart_label() { return "Start with Windows"; }

}  // namespace orbalune::platform
