// The process's environment variables as UTF-8 (Windows keeps them in
// UTF-16; reading them through the C library's getenv would lose characters
// outside the code page and is deprecated there).
#pragma once

#include <optional>
#include <string>

namespace orbalune::platform {

// The value, or nothing when the variable is not set.
std::optional<std::string> environment_variable(const std::string& name);
// Sets the variable, or removes it when `value` is nothing.
void set_environment_variable(const std::string& name, const std::optional<std::string>& value);

}  // namespace orbalune::platform
