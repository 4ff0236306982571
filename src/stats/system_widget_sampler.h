// The system widget's sampler: a background thread that reads CPU, memory,
// GPU (nvidia-smi, given up on after its first failure) and network rates
// every 1.2 s into the latest sample.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/system_stats.h"
#include "stats/system_widget_model.h"
#include "platform/nvidia_gpu.h"
#include "stats/worker_thread.h"

namespace orbalune {

// Where the widget's figures come from; tests hand in their own.
struct SystemWidgetSources {
    std::function<std::unique_ptr<platform::SystemStats>()> make_system_stats =
        platform::make_system_stats;
    std::function<std::optional<platform::CapturedRun>()> run_nvidia_smi;  // empty: the real tool
    std::function<double()> clock_seconds;                                  // empty: steady clock
    // The GPU through NVML, tried first; nvidia-smi only where it is absent.
    std::function<std::unique_ptr<platform::NvidiaGpu>()> open_nvidia_gpu =
        platform::open_nvidia_gpu;
};

class SystemWidgetSampler {
public:
    static constexpr std::chrono::milliseconds PERIOD{1200};
    using Sources = SystemWidgetSources;

    SystemWidgetSampler() : SystemWidgetSampler(Sources{}) {}
    explicit SystemWidgetSampler(Sources sources);
    ~SystemWidgetSampler();

    void start();
    void stop();
    bool running() const { return worker_ && worker_->started(); }
    WidgetSample latest() const;
    // GPU figures come from NVML where the driver has it, else from
    // nvidia-smi until the tool first fails, then never again.
    bool gpu_given_up() const { return gpu_none_; }

    // One round of readings; public so that tests can drive it.
    void sample(platform::SystemStats& stats);

private:
    std::pair<double, double> gpu_pair();

    Sources sources_;
    mutable std::mutex mutex_;
    WidgetSample latest_;
    std::atomic<bool> gpu_none_{false};
    // NVML, opened at the first GPU reading (on the sampler's thread).
    bool nvml_tried_ = false;
    std::unique_ptr<platform::NvidiaGpu> nvml_;
    std::optional<NetworkReading> previous_network_;
    std::unique_ptr<WorkerThread> worker_;
};

}  // namespace orbalune
