// A named block of shared memory on Windows: the file mapping and its view,
// made new (refusing a name already taken) or opened by name.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace orbalune::platform {

struct FileMapping {
    HANDLE handle = nullptr;
    void* memory = nullptr;
};

std::optional<FileMapping> create_file_mapping(const std::string& name, DWORD bytes);
std::optional<FileMapping> open_file_mapping(const std::string& name, DWORD bytes);

}  // namespace orbalune::platform
