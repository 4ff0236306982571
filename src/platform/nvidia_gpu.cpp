#include "platform/nvidia_gpu.h"

#include "platform/dynamic_library.h"

namespace orbalune::platform {
namespace {

// The few NVML entry points used, as the driver exports them (C calling
// convention; on 64-bit Windows there is only one).
using NvmlReturn = int;  // 0 is NVML_SUCCESS
using NvmlDevice = void*;
struct NvmlUtilization {
    unsigned int gpu;
    unsigned int memory;
};
constexpr int NVML_TEMPERATURE_GPU = 0;
using InitFn = NvmlReturn (*)();
using ShutdownFn = NvmlReturn (*)();
using HandleByIndexFn = NvmlReturn (*)(unsigned int, NvmlDevice*);
using TemperatureFn = NvmlReturn (*)(NvmlDevice, int, unsigned int*);
using UtilizationFn = NvmlReturn (*)(NvmlDevice, NvmlUtilization*);

template <class F>
F function(const DynamicLibrary& library, const char* name) {
    return reinterpret_cast<F>(library.symbol(name));
}

class NvmlGpu final : public NvidiaGpu {
public:
    NvmlGpu(std::unique_ptr<DynamicLibrary> library, ShutdownFn shutdown, NvmlDevice device,
            TemperatureFn temperature, UtilizationFn utilization)
        : library_(std::move(library)), shutdown_(shutdown), device_(device),
          temperature_(temperature), utilization_(utilization) {}
    ~NvmlGpu() override { shutdown_(); }

    std::optional<GpuReading> read() override {
        unsigned int degrees = 0;
        NvmlUtilization load{};
        if (temperature_(device_, NVML_TEMPERATURE_GPU, &degrees) != 0) return std::nullopt;
        if (utilization_(device_, &load) != 0) return std::nullopt;
        return GpuReading{static_cast<double>(degrees), static_cast<double>(load.gpu)};
    }

private:
    std::unique_ptr<DynamicLibrary> library_;
    ShutdownFn shutdown_;
    NvmlDevice device_;
    TemperatureFn temperature_;
    UtilizationFn utilization_;
};

}  // namespace

std::unique_ptr<NvidiaGpu> open_nvidia_gpu() {
    auto library = std::make_unique<DynamicLibrary>(nvml_library_candidates());
    if (!library->loaded()) return nullptr;
    const auto init = function<InitFn>(*library, "nvmlInit_v2");
    const auto shutdown = function<ShutdownFn>(*library, "nvmlShutdown");
    const auto by_index = function<HandleByIndexFn>(*library, "nvmlDeviceGetHandleByIndex_v2");
    const auto temperature = function<TemperatureFn>(*library, "nvmlDeviceGetTemperature");
    const auto utilization = function<UtilizationFn>(*library, "nvmlDeviceGetUtilizationRates");
    if (!init || !shutdown || !by_index || !temperature || !utilization) return nullptr;
    if (init() != 0) return nullptr;
    NvmlDevice device = nullptr;
    if (by_index(0, &device) != 0 || device == nullptr) {
        shutdown();
        return nullptr;
    }
    auto gpu = std::make_unique<NvmlGpu>(std::move(library), shutdown, device, temperature, utilization);
    // A driver that cannot answer now is of no use: nvidia-smi then decides.
    if (!gpu->read()) return nullptr;
    return gpu;
}

}  // namespace orbalune::platform
