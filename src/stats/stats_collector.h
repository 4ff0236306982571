// Keeps the statistics block (CPU %, memory %, GPU °C, CPU °C) filled every
// 2 seconds while the overlays' statistics box is on.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/child_process.h"
#include "platform/nvidia_gpu.h"
#include "platform/shared_block.h"
#include "platform/system_stats.h"
#include "stats/worker_thread.h"

namespace orbalune {

// How the GPU temperature is read; chosen at the first sample and kept.
enum class GpuMethod { NOT_CHOSEN, WMI, NVIDIA_TOOL, NONE };

// Where the figures come from; tests hand in their own.
struct StatsSources {
    std::function<std::unique_ptr<platform::SystemStats>()> make_system_stats =
        platform::make_system_stats;
    std::function<double()> nvidia_gpu_temperature;  // empty: NVML, else nvidia-smi
    // The GPU through NVML, tried before nvidia-smi.
    std::function<std::unique_ptr<platform::NvidiaGpu>()> open_nvidia_gpu =
        platform::open_nvidia_gpu;
};

// The temperature in nvidia-smi's answer: the first line of the trimmed
// output when the tool exited with 0, else -1.
double nvidia_smi_temperature(const std::optional<platform::CapturedRun>& run);
// Runs nvidia-smi (no shell, no console window, 3 s limit) and reads it.
double read_nvidia_smi_temperature();
// The first reading above 0 across the sensor groups, in order; else -1.
double first_positive_reading(const std::vector<std::vector<double>>& groups);

class StatsCollector {
public:
    static constexpr std::chrono::seconds SAMPLE_PERIOD{2};

    explicit StatsCollector(platform::SharedBlock& block, StatsSources sources = {});
    ~StatsCollector();
    StatsCollector(const StatsCollector&) = delete;
    StatsCollector& operator=(const StatsCollector&) = delete;

    // Starts the sampler unless one was started already.
    void start();
    // Asks the sampler to stop and waits at most 3 s; the block keeps its
    // last values.
    void stop();
    bool running() const { return running_; }

    // One sample into the block: CPU %, memory %, GPU and CPU temperature, in
    // that order; a failed step skips the rest of this sample.
    void sample(platform::SystemStats& stats);
    // The GPU temperature by the remembered method, choosing it the first time.
    double gpu_temperature(platform::SystemStats& stats);
    GpuMethod gpu_method() const { return gpu_method_; }

private:
    void sample_loop();
    double nvidia_reading();

    platform::SharedBlock& block_;
    StatsSources sources_;
    std::atomic<bool> running_{false};
    std::atomic<GpuMethod> gpu_method_{GpuMethod::NOT_CHOSEN};
    WorkerThread worker_;
    // NVML, opened at the first NVIDIA reading (on the sampler's thread).
    bool nvml_tried_ = false;
    std::unique_ptr<platform::NvidiaGpu> nvml_;
};

}  // namespace orbalune
