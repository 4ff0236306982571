#include "overlay/stats_box.h"

#include <cmath>
#include <cstdio>

namespace orbalune {
namespace {

// No decimals, nearest whole number with ties to even (the default rounding
// mode), as "%.0f" of an exact whole number prints it.
std::string whole(const char* label, float value, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%s: %.0f%s", label, std::nearbyint(static_cast<double>(value)),
                  unit);
    return text;
}

}  // namespace

std::vector<std::string> stats_lines(float cpu, float ram, float gpu_temp, float cpu_temp) {
    std::vector<std::string> lines{whole("CPU", cpu, "%"), whole("RAM", ram, "%")};
    if (gpu_temp > 0) lines.push_back(whole("GPU", gpu_temp, "C"));
    if (cpu_temp > 0) lines.push_back(whole("TEMP", cpu_temp, "C"));
    return lines;
}

platform::Rect stats_box_rect(int line_count, std::string_view corner, int window_width,
                            int window_height) {
    platform::Rect box{0, 0, STATS_BOX_WIDTH, line_count * STATS_LINE_HEIGHT + 2 * STATS_BOX_MARGIN};
    const int right = window_width - STATS_BOX_WIDTH - 10;
    const int bottom = window_height - box.height - 10;
    if (corner == "top_left") {
        box.x = 10, box.y = 10;
    } else if (corner == "top_right") {
        box.x = right, box.y = 10;
    } else if (corner == "bottom_left") {
        box.x = 10, box.y = bottom;
    } else {
        box.x = right, box.y = bottom;
    }
    return box;
}

}  // namespace orbalune
