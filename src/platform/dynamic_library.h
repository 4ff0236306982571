// A shared library loaded at run time and its functions (LoadLibrary /
// dlopen). For optional vendor libraries that a build must not link against.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orbalune::platform {

class DynamicLibrary {
public:
    // The first of `candidates` that loads (Windows: a bare file name is
    // looked up in the system folder only, never beside the program or in
    // the working directory). Not loaded when none does.
    explicit DynamicLibrary(const std::vector<std::filesystem::path>& candidates);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // The address of the exported function `name`; null when missing.
    void* symbol(const char* name) const;

private:
    void* handle_ = nullptr;
};

}  // namespace orbalune::platform
