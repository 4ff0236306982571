// The names of the single-instance objects of one settings folder.
#pragma once

#include <filesystem>
#include <string>

namespace orbalune::platform {

// `name` followed by a hash of the folder (without regard to case, as the
// file system compares), so that an installed copy and a portable one each
// have their own mutex, show event and command pipe.
std::wstring instance_name(const std::string& name, const std::filesystem::path& settings_dir);

}  // namespace orbalune::platform
