// Where the toolkit's windows go. The platform layer lists monitors in
// physical pixels and in the system's enumeration order; the toolkit places
// windows in logical pixels, which differ from physical ones on a scaled
// monitor. Each platform monitor is matched to the toolkit screen that shows
// it, and windows are placed from that screen's geometry and work area.
#pragma once

#include <QList>
#include <QRect>

#include <vector>

#include "platform/desktop.h"

class QScreen;

namespace orbalune::ui {

struct ScreenPlace {
    QScreen* screen = nullptr;
    QRect geometry;   // the whole monitor, logical pixels
    QRect work_area;  // the monitor less taskbars and panels, logical pixels
    bool primary = false;
};

// The toolkit screen that shows a platform monitor: the one whose native
// top-left corner is the monitor's (the toolkit keeps each screen's origin in
// native pixels), else the one with the monitor's name; null when none does.
QScreen* screen_of(const platform::MonitorInfo& monitor, const QList<QScreen*>& screens);

// The monitors in enumeration order as toolkit screens. A monitor no screen
// shows takes the primary screen's place; with no monitor list at all, the
// toolkit's own screens in its order.
std::vector<ScreenPlace> screen_places(const std::vector<platform::MonitorInfo>& monitors);
// The same for the monitors the platform lists now.
std::vector<ScreenPlace> screen_places();

// The primary monitor's work area as screen_places gives it (the toolkit's own
// when no monitor is primary; a 1180 x 760 box at the origin without screens).
QRect primary_work_area();

// The top-left corner for a window of `size` centred over `owner` (a window's
// frame), moved as little as needed to lie inside the work area of the
// screen that holds the owner's centre; a window taller or wider than that
// work area starts at its top or left edge.
QPoint centred_in_work_area(const QRect& owner, QSize size);

}  // namespace orbalune::ui
