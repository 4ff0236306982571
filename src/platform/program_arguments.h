// The program's command-line arguments as UTF-8 text.
#pragma once

#include <string>
#include <vector>

namespace orbalune::platform {

// All arguments, the program name first. Windows: read as UTF-16 from the
// system (GetCommandLineW), so characters outside the ANSI code page arrive
// intact; `argc`/`argv` serve only when that fails. Linux: `argv` as given.
std::vector<std::string> program_arguments(int argc, char** argv);

}  // namespace orbalune::platform
