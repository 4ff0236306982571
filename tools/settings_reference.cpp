// Prints the settings reference (a Markdown table of every settings key) that
// README.md holds between its "settings reference" markers.
#include <cstdio>
#include <exception>

#include "config/settings_reference.h"

int main() {
    try {
        std::fputs(orbalune::settings_reference_markdown().c_str(), stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "settings_reference: %s\n", e.what());
        return 1;
    }
}
