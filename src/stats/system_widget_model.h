// What the system widget shows and where: the rows with their colours, the
// panel's size, the readings it samples (GPU pair from nvidia-smi, network
// rates from byte totals) and its place on a monitor. No window here.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings_json.h"
#include "platform/child_process.h"
#include "platform/rect.h"

namespace orbalune {

// Status colours by key: ok, warn, crit, neutral, neutral_na.
struct StatusColor {
    std::string_view status;
    std::string_view color;
};
inline constexpr std::array<StatusColor, 5> STATUS_COLORS = {{{"ok", "#3ddc84"},
                                                              {"warn", "#ffb648"},
                                                              {"crit", "#ff5c5c"},
                                                              {"neutral", "#eaf4ff"},
                                                              {"neutral_na", "#5b6472"}}};
std::string_view status_color(std::string_view status);

// The latest sample: percent, °C and KB/s; -1 where not available.
struct WidgetSample {
    double cpu = -1, ram = -1, gpu_usage = -1, gpu_temp = -1, net_down = -1, net_up = -1;
};

struct WidgetRow {
    std::string key;
    std::string label;
    std::string value;
    std::string status;
    std::optional<double> bar;  // percent 0..100
};

// ok below the first bound, warn below the second, crit above; a value
// below 0 is neutral_na and a key without bounds neutral.
std::string status_for(std::string_view key, double value);
// The worst of warn and crit among the rows, else ok.
std::string worst_status(const std::vector<WidgetRow>& rows);
// "1.5MB/s" from 1024 KB/s on, else "512KB/s".
std::string format_rate(double kbps);
// Whether a metric is shown: a missing entry, or a map of another type,
// counts as shown.
bool metric_shown(const Json& metrics, std::string_view key);
// The rows for the shown metrics (a metric missing from the map is shown).
std::vector<WidgetRow> build_rows(const WidgetSample& sample, const Json& metrics);

struct PanelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PanelSize&) const = default;
};
PanelSize panel_size(const std::vector<WidgetRow>& rows, bool compact, bool edit_mode);

// GPU temperature and load from nvidia-smi's answer; nothing when the tool
// failed or answered something else.
std::optional<std::pair<double, double>> parse_nvidia_gpu_pair(
    const std::optional<platform::CapturedRun>& run);

// Download and upload rates in KB/s between two readings of the byte totals.
struct NetworkReading {
    unsigned long long received = 0;
    unsigned long long sent = 0;
    double seconds = 0;  // when they were read
};
std::pair<double, double> network_rates(const NetworkReading& before, const NetworkReading& now);

// Where the widget may go: each monitor's work area (the monitor less
// taskbars and panels) in the window toolkit's logical pixels, in the
// system's enumeration order, and which of them is the primary monitor.
struct WidgetAreas {
    std::vector<platform::Rect> areas;
    int primary = 0;
};

// The widget's top-left corner, in the same pixels as the areas: the custom
// corner for "custom" when both coordinates are known and the widget would
// overlap some area there; otherwise 14 px inside the chosen corner of the
// chosen monitor's work area (the primary one when the index is out of
// range, as for a monitor that was unplugged), top right for any other
// position word.
std::pair<int, int> widget_position(const std::string& position, int monitor,
                                    std::optional<double> custom_x, std::optional<double> custom_y,
                                    const WidgetAreas& areas, int w, int h);

}  // namespace orbalune
