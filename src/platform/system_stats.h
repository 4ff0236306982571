// System figures for the statistics box: CPU and memory load, temperature
// sensors, and the GPU temperature from the hardware monitor's WMI namespace
// (Windows only). Linux reads /proc and /sys; Windows asks the kernel.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orbalune::platform {

class SystemStats {
public:
    virtual ~SystemStats() = default;
    // False when the figures cannot be read at all on this system.
    virtual bool available() = 0;
    // Total CPU load in percent since the previous call (the first call: since
    // boot); nothing on failure.
    virtual std::optional<double> cpu_percent() = 0;
    // Share of physical memory in use, percent.
    virtual std::optional<double> memory_percent() = 0;
    // Temperature sensors in °C, grouped by device, in the system's order.
    virtual std::vector<std::vector<double>> temperature_sensors() = 0;
    // First "GPU" temperature sensor of the hardware monitor's WMI namespace;
    // -1 when there is none (always on Linux).
    virtual double wmi_gpu_temperature() = 0;
    // Bytes received and sent since boot by the network interfaces but loopback
    // (Windows: hardware interfaces only, not their filter layers);
    // nothing when they cannot be read.
    virtual std::optional<std::pair<std::uint64_t, std::uint64_t>> network_totals() {
        return std::nullopt;
    }
};

// The figures of this system. Made on the thread that reads them.
std::unique_ptr<SystemStats> make_system_stats();

// Counters of the aggregate "cpu" line of /proc/stat.
struct CpuTimes {
    std::uint64_t idle = 0;   // idle + iowait
    std::uint64_t total = 0;  // sum of the first eight fields
};
std::optional<CpuTimes> parse_proc_stat(const std::string& text);
// Busy share between two readings, percent: 1 - delta idle / delta total.
double cpu_busy_percent(const CpuTimes& before, const CpuTimes& after);
// Received and sent byte totals over every interface but "lo", from
// /proc/net/dev.
std::optional<std::pair<std::uint64_t, std::uint64_t>> parse_net_dev(const std::string& text);
// (MemTotal - MemAvailable) / MemTotal in percent, from /proc/meminfo.
std::optional<double> parse_meminfo_percent(const std::string& text);

}  // namespace orbalune::platform
