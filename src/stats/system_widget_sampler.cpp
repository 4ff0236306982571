#include "stats/system_widget_sampler.h"

#include "platform/child_process.h"
#include "platform/nvidia_gpu.h"

namespace orbalune {

SystemWidgetSampler::SystemWidgetSampler(Sources sources) : sources_(std::move(sources)) {}

SystemWidgetSampler::~SystemWidgetSampler() { stop(); }

void SystemWidgetSampler::start() {
    if (running()) return;
    // A worker told to end never continues: a new start makes a new one.
    worker_ = std::make_unique<WorkerThread>();
    WorkerThread* worker = worker_.get();
    worker->start([this, worker] {
        auto stats = sources_.make_system_stats();
        if (!stats || !stats->available()) return;
        stats->cpu_percent();  // the starting point of the first CPU reading
        do {
            sample(*stats);
        } while (worker->pause(PERIOD));
    });
}

void SystemWidgetSampler::stop() {
    if (worker_) worker_->stop(std::chrono::seconds(3));
    worker_.reset();
}

WidgetSample SystemWidgetSampler::latest() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return latest_;
}

std::pair<double, double> SystemWidgetSampler::gpu_pair() {
    if (gpu_none_) return {-1.0, -1.0};
    if (!nvml_tried_) {
        nvml_tried_ = true;
        if (sources_.open_nvidia_gpu) nvml_ = sources_.open_nvidia_gpu();
    }
    if (nvml_) {
        // A reading the driver fails to give is N/A for this sample only.
        if (const auto reading = nvml_->read()) return {reading->temperature, reading->load};
        return {-1.0, -1.0};
    }
    const auto run = sources_.run_nvidia_smi
                         ? sources_.run_nvidia_smi()
                         : platform::run_captured(
                               platform::nvidia_smi_program(),
                               {"--query-gpu=temperature.gpu,utilization.gpu",
                                "--format=csv,noheader,nounits"},
                               std::chrono::seconds(2));
    const auto pair = parse_nvidia_gpu_pair(run);
    if (!pair) {
        gpu_none_ = true;
        return {-1.0, -1.0};
    }
    return *pair;
}

void SystemWidgetSampler::sample(platform::SystemStats& stats) {
    const auto cpu = stats.cpu_percent();
    const auto ram = stats.memory_percent();
    const auto [gpu_temp, gpu_usage] = gpu_pair();
    const auto totals = stats.network_totals();
    // A failed reading drops the whole sample.
    if (!cpu || !ram || !totals) return;
    const double now = sources_.clock_seconds
                           ? sources_.clock_seconds()
                           : std::chrono::duration<double>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    const NetworkReading reading{totals->first, totals->second, now};
    std::pair<double, double> rates{-1.0, -1.0};
    if (previous_network_) rates = network_rates(*previous_network_, reading);
    previous_network_ = reading;
    std::lock_guard<std::mutex> guard(mutex_);
    latest_ = WidgetSample{*cpu, *ram, gpu_usage, gpu_temp, rates.first, rates.second};
}

}  // namespace orbalune
