#include "stats/stats_collector.h"

#include <cctype>
#include <cstdlib>

namespace orbalune {
namespace {

std::string trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

double nvidia_smi_temperature(const std::optional<platform::CapturedRun>& run) {
    if (!run || run->exit_code != 0) return -1.0;
    const std::string text = trimmed(run->output);
    if (text.empty()) return -1.0;
    const std::string line = trimmed(text.substr(0, text.find('\n')));
    if (line.empty()) return -1.0;
    char* end = nullptr;
    const double value = std::strtod(line.c_str(), &end);
    if (end != line.c_str() + line.size()) return -1.0;
    return value;
}

double read_nvidia_smi_temperature() {
    return nvidia_smi_temperature(platform::run_captured(
        "nvidia-smi", {"--query-gpu=temperature.gpu", "--format=csv,noheader,nounits"},
        std::chrono::seconds(3)));
}

double first_positive_reading(const std::vector<std::vector<double>>& groups) {
    for (const auto& group : groups)
        for (double reading : group)
            if (reading > 0) return reading;
    return -1.0;
}

StatsCollector::StatsCollector(platform::SharedBlock& block, StatsSources sources)
    : block_(block), sources_(std::move(sources)) {}

StatsCollector::~StatsCollector() { stop(); }

void StatsCollector::start() {
    if (running_.exchange(true)) return;
    try {
        worker_.start([this] { sample_loop(); });
    } catch (...) {
        running_ = false;
        throw;
    }
}

void StatsCollector::stop() {
    running_ = false;
    worker_.stop(std::chrono::seconds(3));
}

// NVML where the driver has it: no process is started for a reading.
double StatsCollector::nvidia_reading() {
    if (sources_.nvidia_gpu_temperature) return sources_.nvidia_gpu_temperature();
    if (!nvml_tried_) {
        nvml_tried_ = true;
        if (sources_.open_nvidia_gpu) nvml_ = sources_.open_nvidia_gpu();
    }
    if (nvml_) {
        const auto reading = nvml_->read();
        return reading ? reading->temperature : -1.0;
    }
    return read_nvidia_smi_temperature();
}

double StatsCollector::gpu_temperature(platform::SystemStats& stats) {
    switch (gpu_method_.load()) {
        case GpuMethod::WMI: return stats.wmi_gpu_temperature();
        case GpuMethod::NVIDIA_TOOL: return nvidia_reading();
        case GpuMethod::NONE: return -1.0;
        case GpuMethod::NOT_CHOSEN: break;
    }
    if (const double t = stats.wmi_gpu_temperature(); t > 0) {
        gpu_method_ = GpuMethod::WMI;
        return t;
    }
    if (const double t = nvidia_reading(); t > 0) {
        gpu_method_ = GpuMethod::NVIDIA_TOOL;
        return t;
    }
    gpu_method_ = GpuMethod::NONE;
    return -1.0;
}

void StatsCollector::sample(platform::SystemStats& stats) {
    const auto cpu = stats.cpu_percent();
    if (!cpu) return;
    block_.write(0, static_cast<float>(*cpu));
    const auto memory = stats.memory_percent();
    if (!memory) return;
    block_.write(1, static_cast<float>(*memory));
    block_.write(2, static_cast<float>(gpu_temperature(stats)));
    block_.write(3, static_cast<float>(first_positive_reading(stats.temperature_sensors())));
}

void StatsCollector::sample_loop() {
    std::unique_ptr<platform::SystemStats> stats;
    try {
        stats = sources_.make_system_stats();
    } catch (const std::exception&) {
        return;
    }
    if (!stats || !stats->available()) return;
    do {
        sample(*stats);
    } while (running_ && worker_.pause(SAMPLE_PERIOD));
}

}  // namespace orbalune
