#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system_stats.h"

namespace orbalune::platform {
namespace {
namespace fs = std::filesystem;

std::optional<std::string> read_text(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A sysfs temperature in millidegrees, as °C.
std::optional<double> read_millidegrees(const fs::path& path) {
    const auto text = read_text(path);
    if (!text) return std::nullopt;
    try {
        return std::stod(*text) / 1000.0;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Entries of `folder` whose names start with `prefix`, in natural order
// (hwmon2 before hwmon10).
std::vector<fs::path> numbered_entries(const fs::path& folder, const std::string& prefix) {
    std::vector<std::pair<long, fs::path>> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        try {
            found.emplace_back(std::stol(name.substr(prefix.size())), it->path());
        } catch (const std::exception&) {
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> out;
    for (auto& [n, p] : found) out.push_back(p);
    return out;
}

class LinuxSystemStats : public SystemStats {
public:
    bool available() override { return parse_proc_stat(read_text("/proc/stat").value_or("")).has_value(); }

    std::optional<double> cpu_percent() override {
        const auto now = parse_proc_stat(read_text("/proc/stat").value_or(""));
        if (!now) return std::nullopt;
        const CpuTimes before = previous_;
        previous_ = *now;
        return cpu_busy_percent(before, *now);
    }

    std::optional<double> memory_percent() override {
        return parse_meminfo_percent(read_text("/proc/meminfo").value_or(""));
    }

    // hwmon devices (temp*_input of each), then thermal zones (one group).
    std::vector<std::vector<double>> temperature_sensors() override {
        std::vector<std::vector<double>> groups;
        for (const auto& device : numbered_entries("/sys/class/hwmon", "hwmon")) {
            std::vector<fs::path> inputs;
            std::error_code ec;
            for (fs::directory_iterator it(device, ec), end; !ec && it != end; it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (name.rfind("temp", 0) == 0 && name.size() > 10 &&
                    name.compare(name.size() - 6, 6, "_input") == 0)
                    inputs.push_back(it->path());
            }
            std::sort(inputs.begin(), inputs.end());
            std::vector<double> group;
            for (const auto& input : inputs)
                if (const auto t = read_millidegrees(input)) group.push_back(*t);
            if (!group.empty()) groups.push_back(std::move(group));
        }
        std::vector<double> zones;
        for (const auto& zone : numbered_entries("/sys/class/thermal", "thermal_zone"))
            if (const auto t = read_millidegrees(zone / "temp")) zones.push_back(*t);
        if (!zones.empty()) groups.push_back(std::move(zones));
        return groups;
    }

    double wmi_gpu_temperature() override { return -1.0; }
    std::optional<std::pair<std::uint64_t, std::uint64_t>> network_totals() override {
        const auto text = read_text("/proc/net/dev");
        if (!text) return std::nullopt;
        return parse_net_dev(*text);
    }

private:
    CpuTimes previous_;
};

}  // namespace

std::unique_ptr<SystemStats> make_system_stats() { return std::make_unique<LinuxSystemStats>(); }

}  // namespace orbalune::platform
