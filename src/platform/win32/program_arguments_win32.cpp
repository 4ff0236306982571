#include <windows.h>

#include <shellapi.h>

#include "platform/program_arguments.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {

std::vector<std::string> program_arguments(int argc, char** argv) {
    // argv holds the arguments in the ANSI code page, which cannot spell
    // every path; the UTF-16 command line can.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(narrow(wide[i]));
    LocalFree(wide);
    return out;
}

}  // namespace orbalune::platform
