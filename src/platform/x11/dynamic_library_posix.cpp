#include <dlfcn.h>

#include "platform/dynamic_library.h"
#include "platform/nvidia_gpu.h"

namespace orbalune::platform {

DynamicLibrary::DynamicLibrary(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& path : candidates) {
        handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ != nullptr) return;
    }
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_ != nullptr) ::dlclose(handle_);
}

void* DynamicLibrary::symbol(const char* name) const {
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

// The driver's library, from the system's library path.
std::vector<std::filesystem::path> nvml_library_candidates() { return {"libnvidia-ml.so.1"}; }

std::string nvidia_smi_program() { return "nvidia-smi"; }

}  // namespace orbalune::platform
