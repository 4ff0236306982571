// Parsers of the Linux /proc figures; pure text functions, built on every
// system so their tests run everywhere.
#include <sstream>

#include "platform/system_stats.h"

namespace orbalune::platform {

std::optional<CpuTimes> parse_proc_stat(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        if (name != "cpu") continue;
        // user nice system idle iowait irq softirq steal
        std::uint64_t value[8] = {};
        for (auto& v : value)
            if (!(fields >> v)) return std::nullopt;
        CpuTimes times;
        for (auto v : value) times.total += v;
        times.idle = value[3] + value[4];
        return times;
    }
    return std::nullopt;
}

double cpu_busy_percent(const CpuTimes& before, const CpuTimes& after) {
    if (after.total <= before.total) return 0.0;
    const double total = static_cast<double>(after.total - before.total);
    const double idle = after.idle >= before.idle ? static_cast<double>(after.idle - before.idle) : 0.0;
    const double busy = 1.0 - idle / total;
    return busy < 0.0 ? 0.0 : (busy > 1.0 ? 100.0 : busy * 100.0);
}

std::optional<double> parse_meminfo_percent(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::optional<double> total, available;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name;
        double kb = 0;
        if (!(fields >> name >> kb)) continue;
        if (name == "MemTotal:") total = kb;
        if (name == "MemAvailable:") available = kb;
    }
    if (!total || !available || *total <= 0) return std::nullopt;
    return (*total - *available) / *total * 100.0;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> parse_net_dev(const std::string& text) {
    // Two header lines, then "name: rx_bytes rx_packets ... (8 fields) tx_bytes ...".
    std::istringstream lines(text);
    std::string line;
    std::uint64_t received = 0, sent = 0;
    bool any = false;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        name.erase(0, name.find_first_not_of(' '));
        if (name == "lo") continue;
        std::istringstream fields(line.substr(colon + 1));
        std::uint64_t values[9] = {};
        int count = 0;
        while (count < 9 && (fields >> values[count])) ++count;
        if (count < 9) return std::nullopt;
        received += values[0];
        sent += values[8];
        any = true;
    }
    if (!any && text.find('|') == std::string::npos) return std::nullopt;
    return std::make_pair(received, sent);
}

}  // namespace orbalune::platform
