// Text for the user who ran a command in a terminal. Windows: orbalune.exe
// is a windowed program, so its output goes to the console of the process
// that started it (cmd, PowerShell) when there is one, or to the handles it
// was given (a redirection, a pipe).
#pragma once

#include <string>

namespace orbalune::platform {

// UTF-8 text to standard output or standard error, written as given.
void print_to_stdout(const std::string& text);
void print_to_stderr(const std::string& text);

}  // namespace orbalune::platform
