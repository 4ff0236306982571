// What a value must be to be stored under a key: the type each reader
// expects, the range its control offers, the names it knows. Imports take
// only values that pass, so that an outside file cannot leave the record in a
// state no control can show or mend.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings_json.h"

namespace orbalune {

// Why `value` cannot be stored under `key` ("not a number", "not an effect"),
// or nothing when it can. `custom_shaders` is the user effect list a mode may
// name. `hotkeys` is checked as a whole here; see merge_hotkeys for actions.
std::optional<std::string> setting_value_problem(std::string_view key, const Json& value,
                                                 const Json& custom_shaders);

// Whether `mode` is a built-in effect, a plain mode, the default (black) or
// a user effect of `custom_shaders`.
bool is_known_mode(std::string_view mode, const Json& custom_shaders);

// The hotkeys after taking `imported` action by action over `current`: an
// action whose imported text is not a key combination keeps its current one,
// and of two actions given the same keys the later keeps them and the earlier
// is left without. `skipped` gets "hotkey <action> (<why>)" for each.
Json merge_hotkeys(const Json& current, const Json& imported, std::vector<std::string>& skipped,
                   int& taken);

}  // namespace orbalune
