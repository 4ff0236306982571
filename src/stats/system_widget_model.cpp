#include "stats/system_widget_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orbalune {
namespace {

struct Thresholds {
    std::string_view key;
    double ok_below;
    double warn_below;
};
constexpr std::array<Thresholds, 4> THRESHOLDS = {{{"cpu", 60.0, 85.0},
                                                   {"ram", 60.0, 85.0},
                                                   {"gpu_usage", 60.0, 85.0},
                                                   {"gpu_temp", 70.0, 85.0}}};

int rank(std::string_view status) {
    if (status == "crit") return 3;
    if (status == "warn") return 2;
    if (status == "ok") return 1;
    return 0;
}

std::string whole(double value) { return std::to_string(static_cast<long long>(std::lround(value))); }

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<double> number(const std::string& text) {
    const std::string t = trimmed(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

bool metric_shown(const Json& metrics, std::string_view key) {
    if (!metrics.is_object()) return true;
    const auto it = metrics.find(std::string(key));
    return it == metrics.end() || !it->is_boolean() || it->get<bool>();
}

std::string_view status_color(std::string_view status) {
    for (const auto& entry : STATUS_COLORS)
        if (entry.status == status) return entry.color;
    return STATUS_COLORS[4].color;
}

std::string status_for(std::string_view key, double value) {
    if (value < 0) return "neutral_na";
    for (const auto& t : THRESHOLDS) {
        if (t.key != key) continue;
        if (value < t.ok_below) return "ok";
        if (value < t.warn_below) return "warn";
        return "crit";
    }
    return "neutral";
}

std::string worst_status(const std::vector<WidgetRow>& rows) {
    std::string worst = "ok";
    for (const auto& row : rows)
        if (rank(row.status) > rank(worst)) worst = row.status;
    return worst;
}

std::string format_rate(double kbps) {
    char text[32];
    if (kbps >= 1024)
        std::snprintf(text, sizeof text, "%.1fMB/s", kbps / 1024);
    else
        std::snprintf(text, sizeof text, "%.0fKB/s", kbps);
    return text;
}

std::vector<WidgetRow> build_rows(const WidgetSample& s, const Json& metrics) {
    std::vector<WidgetRow> rows;
    auto percent_row = [&](const char* key, const char* label, double value) {
        if (!metric_shown(metrics, key)) return;
        if (value < 0)
            rows.push_back({key, label, "N/A", "neutral_na", std::nullopt});
        else
            rows.push_back({key, label, whole(value) + "%", status_for(key, value), std::min(100.0, value)});
    };
    percent_row("cpu", "CPU", s.cpu);
    percent_row("ram", "RAM", s.ram);
    percent_row("gpu_usage", "GPU", s.gpu_usage);
    if (metric_shown(metrics, "gpu_temp")) {
        if (s.gpu_temp < 0)
            rows.push_back({"gpu_temp", "GPU TEMP", "N/A", "neutral_na", std::nullopt});
        else
            rows.push_back({"gpu_temp", "GPU TEMP", whole(s.gpu_temp) + "\u00b0C",
                            status_for("gpu_temp", s.gpu_temp), std::nullopt});
    }
    if (metric_shown(metrics, "network")) {
        if (s.net_down < 0)
            rows.push_back({"network", "NET", "N/A", "neutral_na", std::nullopt});
        else
            rows.push_back({"network", "NET",
                            "\u2193" + format_rate(s.net_down) + " \u2191" + format_rate(std::max(0.0, s.net_up)),
                            "neutral", std::nullopt});
    }
    if (rows.empty()) rows.push_back({"", "", "no metrics enabled", "neutral_na", std::nullopt});
    return rows;
}

PanelSize panel_size(const std::vector<WidgetRow>& rows, bool compact, bool edit_mode) {
    constexpr int MARGIN = 11, GAP = 3;
    const int header = compact ? 0 : 16;
    const int row_height = compact ? 14 : 17;
    int height = 2 * MARGIN + header;
    for (const auto& row : rows) height += row_height + (row.bar && !compact ? 7 : 0) + GAP;
    height -= GAP;
    if (edit_mode) height += 15;
    return {compact ? 168 : 190, height};
}

std::optional<std::pair<double, double>> parse_nvidia_gpu_pair(
    const std::optional<platform::CapturedRun>& run) {
    if (!run || run->exit_code != 0) return std::nullopt;
    const std::string text = trimmed(run->output);
    if (text.empty()) return std::nullopt;
    const std::string line = text.substr(0, text.find('\n'));
    const auto comma = line.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto temperature = number(line.substr(0, comma));
    const auto load = number(line.substr(comma + 1));
    if (!temperature || !load) return std::nullopt;
    return std::make_pair(*temperature, *load);
}

std::pair<double, double> network_rates(const NetworkReading& before, const NetworkReading& now) {
    const double dt = std::max(0.001, now.seconds - before.seconds);
    auto rate = [dt](unsigned long long a, unsigned long long b) {
        return b >= a ? static_cast<double>(b - a) / dt / 1024.0 : 0.0;
    };
    return {rate(before.received, now.received), rate(before.sent, now.sent)};
}

std::pair<int, int> widget_position(const std::string& position, int monitor,
                                    std::optional<double> custom_x, std::optional<double> custom_y,
                                    const WidgetAreas& areas, int w, int h) {
    const auto& list = areas.areas;
    if (position == "custom" && custom_x && custom_y && std::isfinite(*custom_x) &&
        std::isfinite(*custom_y) && std::abs(*custom_x) < 1e6 && std::abs(*custom_y) < 1e6) {
        const int x = static_cast<int>(*custom_x);
        const int y = static_cast<int>(*custom_y);
        // A corner stored for a monitor that is gone would leave the widget
        // off every screen: then it goes to its monitor's corner instead.
        for (const auto& m : list)
            if (x < m.x + m.width && x + w > m.x && y < m.y + m.height && y + h > m.y) return {x, y};
        if (list.empty()) return {x, y};
    }
    const auto count = static_cast<int>(list.size());
    platform::Rect m{0, 0, 1920, 1080};
    if (monitor >= 0 && monitor < count)
        m = list[static_cast<std::size_t>(monitor)];
    else if (count > 0)
        m = list[static_cast<std::size_t>(areas.primary >= 0 && areas.primary < count ? areas.primary : 0)];
    if (position == "top_left") return {m.x + 14, m.y + 14};
    if (position == "bottom_left") return {m.x + 14, m.y + m.height - h - 14};
    if (position == "bottom_right") return {m.x + m.width - w - 14, m.y + m.height - h - 14};
    return {m.x + m.width - w - 14, m.y + 14};
}

}  // namespace orbalune
