#include <windows.h>

#include "platform/console.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {
namespace {

// The handle a windowed program was given (a redirection or a pipe), else
// the console of its parent, attached on first use; null for none.
HANDLE output_handle(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) return handle;
    static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (!attached) return nullptr;
    static HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    return console != INVALID_HANDLE_VALUE ? console : nullptr;
}

void print(DWORD which, const std::string& text) {
    HANDLE handle = output_handle(which);
    if (handle == nullptr) return;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        // A console takes UTF-16 whatever its code page.
        const std::wstring wide = widen(text);
        WriteConsoleW(handle, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

}  // namespace

void print_to_stdout(const std::string& text) { print(STD_OUTPUT_HANDLE, text); }
void print_to_stderr(const std::string& text) { print(STD_ERROR_HANDLE, text); }

}  // namespace orbalune::platform
