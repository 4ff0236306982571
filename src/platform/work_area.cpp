#include "platform/work_area.h"

#include <algorithm>

namespace orbalune::platform {
namespace {

// Whether [a_first, a_last] and [b_first, b_last] share a pixel.
bool overlaps(long a_first, long a_last, long b_first, long b_last) {
    return a_first <= b_last && b_first <= a_last;
}

Rect intersect(const Rect& a, const Rect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace

std::optional<Strut> strut_from_values(const std::vector<unsigned long>& values, int screen_width,
                                       int screen_height) {
    auto at = [&values](std::size_t i) { return static_cast<long>(values[i]); };
    if (values.size() == 12)
        return Strut{at(0), at(1), at(2),  at(3),  at(4),  at(5),
                     at(6), at(7), at(8),  at(9),  at(10), at(11)};
    if (values.size() == 4) {
        const long last_y = screen_height - 1, last_x = screen_width - 1;
        return Strut{at(0), at(1), at(2), at(3), 0, last_y, 0, last_y, 0, last_x, 0, last_x};
    }
    return std::nullopt;
}

Rect monitor_work_area(const Rect& monitor, int screen_width, int screen_height,
                       const std::vector<Strut>& struts) {
    const long m_left = monitor.x, m_top = monitor.y;
    const long m_right = monitor.x + monitor.width, m_bottom = monitor.y + monitor.height;  // exclusive
    long left = m_left, top = m_top, right = m_right, bottom = m_bottom;
    for (const Strut& s : struts) {
        // Each border in screen coordinates: the first free column or row
        // (left, top) or the first reserved one (right, bottom). A border on
        // the monitor's own edge reserves none of it or all of it: the panel
        // sits on a neighbour.
        if (s.left > 0 && s.left > m_left && s.left < m_right &&
            overlaps(s.left_start_y, s.left_end_y, m_top, m_bottom - 1))
            left = std::max(left, s.left);
        if (const long edge = screen_width - s.right;
            s.right > 0 && edge > m_left && edge < m_right &&
            overlaps(s.right_start_y, s.right_end_y, m_top, m_bottom - 1))
            right = std::min(right, edge);
        if (s.top > 0 && s.top > m_top && s.top < m_bottom &&
            overlaps(s.top_start_x, s.top_end_x, m_left, m_right - 1))
            top = std::max(top, s.top);
        if (const long edge = screen_height - s.bottom;
            s.bottom > 0 && edge > m_top && edge < m_bottom &&
            overlaps(s.bottom_start_x, s.bottom_end_x, m_left, m_right - 1))
            bottom = std::min(bottom, edge);
    }
    if (right <= left || bottom <= top) return monitor;  // nothing sane left: ignore the struts
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

std::optional<Rect> listed_work_area(const Rect& monitor, const std::vector<unsigned long>& values) {
    std::optional<Rect> best;
    long best_area = 0;
    for (std::size_t i = 0; i + 4 <= values.size(); i += 4) {
        const Rect listed{static_cast<int>(values[i]), static_cast<int>(values[i + 1]),
                          static_cast<int>(values[i + 2]), static_cast<int>(values[i + 3])};
        const Rect common = intersect(monitor, listed);
        const long area = static_cast<long>(common.width) * common.height;
        if (area > best_area) {
            best_area = area;
            best = common;
        }
    }
    return best;
}

}  // namespace orbalune::platform
