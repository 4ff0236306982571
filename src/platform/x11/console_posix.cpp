#include <cstdio>

#include "platform/console.h"

namespace orbalune::platform {

void print_to_stdout(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void print_to_stderr(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace orbalune::platform
