#include "platform/paths.h"

namespace orbalune::platform {

std::filesystem::path sibling_executable(const std::string& base_name) {
    return executable_path().parent_path() / base_name;
}

}  // namespace orbalune::platform
