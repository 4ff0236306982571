#include <windows.h>

#include "platform/dynamic_library.h"
#include "platform/environment.h"
#include "platform/nvidia_gpu.h"
#include "platform/utf8_path.h"

namespace orbalune::platform {

DynamicLibrary::DynamicLibrary(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& path : candidates) {
        // A bare name only from the system folder: a planted copy beside the
        // program or in the working directory is never loaded.
        const DWORD flags = path.has_parent_path() ? 0 : LOAD_LIBRARY_SEARCH_SYSTEM32;
        handle_ = reinterpret_cast<void*>(LoadLibraryExW(path.c_str(), nullptr, flags));
        if (handle_ != nullptr) return;
    }
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
}

void* DynamicLibrary::symbol(const char* name) const {
    if (handle_ == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

// In the system folder with current drivers; in the driver's own NVSMI
// folder with older ones.
std::vector<std::filesystem::path> nvml_library_candidates() {
    std::vector<std::filesystem::path> list{"nvml.dll"};
    for (const char* variable : {"ProgramW6432", "ProgramFiles"})
        if (const auto folder = environment_variable(variable); folder && !folder->empty())
            list.push_back(path_from_utf8(*folder) / "NVIDIA Corporation" / "NVSMI" / "nvml.dll");
    return list;
}

std::string nvidia_smi_program() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return path_to_utf8(std::filesystem::path(folder) / "nvidia-smi.exe");
}

}  // namespace orbalune::platform
