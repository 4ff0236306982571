// The settings reference of the user README: one Markdown table row per key
// of the settings key table, with its JSON type, default and meaning.
// tools/settings_reference prints it; a unit test holds README.md to it.
#pragma once

#include <string>

namespace orbalune {

// The table, header first, one line per key in table order. Throws
// std::logic_error when a key of the table has no description or its
// described type does not fit its default.
std::string settings_reference_markdown();

}  // namespace orbalune
