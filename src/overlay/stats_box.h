// The statistics box of the plain overlay: its lines, size and place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rect.h"

namespace orbalune {

inline constexpr int STATS_BOX_WIDTH = 110;
inline constexpr int STATS_LINE_HEIGHT = 18;
inline constexpr int STATS_BOX_MARGIN = 8;
inline constexpr int STATS_TEXT_COLOR[3] = {200, 200, 220};
inline constexpr int STATS_BOX_ALPHA = 140;

// "CPU: n%", "RAM: n%", then "GPU: nC" and "TEMP: nC" only for temperatures
// above 0. Values are rounded to whole numbers, exact halves to even.
std::vector<std::string> stats_lines(float cpu, float ram, float gpu_temp, float cpu_temp);

// The box for `line_count` lines in a window of the given size: "top_left",
// "top_right", "bottom_left", and bottom right for any other corner text.
platform::Rect stats_box_rect(int line_count, std::string_view corner, int window_width,
                            int window_height);

}  // namespace orbalune
