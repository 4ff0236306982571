// The part of one monitor that panels and docks leave free, from the space
// they reserve at the edges of the whole screen (the X11 window managers'
// struts). Pure arithmetic, shared so that it can be tested anywhere.
#pragma once

#include <optional>
#include <vector>

#include "platform/rect.h"

namespace orbalune::platform {

// Space a window reserves along the screen's edges, in screen pixels: the
// width (left, right) or height (top, bottom) taken from that edge, and the
// range along the edge it covers (first and last pixel, both included).
struct Strut {
    long left = 0, right = 0, top = 0, bottom = 0;
    long left_start_y = 0, left_end_y = 0;
    long right_start_y = 0, right_end_y = 0;
    long top_start_x = 0, top_end_x = 0;
    long bottom_start_x = 0, bottom_end_x = 0;
};

// A strut from the 12 values of _NET_WM_STRUT_PARTIAL, or from the 4 of
// _NET_WM_STRUT (which covers each edge's whole length); nullopt for any
// other count.
std::optional<Strut> strut_from_values(const std::vector<unsigned long>& values, int screen_width,
                                       int screen_height);

// The monitor less what the struts take from it. A strut cuts a monitor
// when its range along the edge overlaps the monitor and its inner border
// falls inside the monitor: a panel on the left edge of a second monitor
// reserves the first monitor whole as well, but stops on the second, and
// only that one is cut.
Rect monitor_work_area(const Rect& monitor, int screen_width, int screen_height,
                       const std::vector<Strut>& struts);

// The monitor's own rectangle from a list of per-monitor work areas (x, y,
// width, height, ...: _GTK_WORKAREAS_Dn): the one that overlaps the monitor
// most, cut to it; nullopt when none does.
std::optional<Rect> listed_work_area(const Rect& monitor, const std::vector<unsigned long>& values);

}  // namespace orbalune::platform
