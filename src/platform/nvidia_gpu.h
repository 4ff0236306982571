// The first NVIDIA GPU's temperature and load through the driver's NVML
// library, loaded at run time (Windows: nvml.dll from the system folder or
// the driver's NVSMI folder; Linux: libnvidia-ml.so.1). Reading it costs a
// few calls into the driver, where asking nvidia-smi starts a process each
// time; nvidia-smi stays the fallback where NVML is missing.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbalune::platform {

struct GpuReading {
    double temperature = -1.0;  // °C
    double load = -1.0;         // percent
};

class NvidiaGpu {
public:
    virtual ~NvidiaGpu() = default;
    // Both figures of the first GPU; nothing when the driver fails to answer.
    virtual std::optional<GpuReading> read() = 0;
};

// The first GPU, with the library initialised until the object goes; nothing
// when the library is absent, fails to start or finds no GPU. Made and used
// on one thread.
std::unique_ptr<NvidiaGpu> open_nvidia_gpu();

// Where the library is looked for, in order (per system).
std::vector<std::filesystem::path> nvml_library_candidates();

// The nvidia-smi program the fallback runs. Windows: the one in the system
// folder by its full path (a bare name would be searched for beside the
// program and in the working folder first); Linux: found on the PATH.
std::string nvidia_smi_program();

}  // namespace orbalune::platform
