// The dashboard's miniature of the monitor arrangement: each monitor a small
// display with bezel, screen content, glass reflection, role pill, stand and
// caption, laid out to scale and centred.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <string>
#include <vector>

namespace orbalune::ui {

struct LayoutMonitor {
    int index = 0;
    QRect rect;            // desktop pixels
    bool primary = false;  // the monitor at (0, 0): never covered
    std::string mode;      // what its overlay shows
    QString static_color;  // for "static_color"
    QString image_path;    // for "custom_image"
    double opacity = 1.0;  // how strongly its overlay covers it
    QString mode_name = {};  // what the mode is called (empty: its display name)
};

inline const QColor OVERLAY_GREEN(0, 214, 138);
inline const QColor BEZEL(17, 18, 26);
inline const QColor BLANK_SCREEN(10, 11, 16);
inline const QColor MISSING_IMAGE(26, 20, 34);
inline const QColor CAPTION_WHITE(235, 236, 242);

// The miniature at `box` (logical pixels, at `dpr`); grey all over when
// `greyed` (per-monitor settings off). Transparent with no monitors.
// `caption` colours the display titles under the stands.
QImage make_monitor_layout_preview(const std::vector<LayoutMonitor>& monitors, QSize box,
                                   const QColor& accent, bool greyed, qreal dpr = 1.0,
                                   const QColor& caption = CAPTION_WHITE);

// What the miniature shows, in words for a screen reader: "3 monitors;
// Display 1 primary, not dimmed; Display 2 Velvet Waves 49%; …".
QString describe_monitor_layout(const std::vector<LayoutMonitor>& monitors);

// Where a monitor's bezel lands in a box of that size (for tests and the
// layout itself).
std::vector<QRectF> layout_bezels(const std::vector<LayoutMonitor>& monitors, QSize box);

}  // namespace orbalune::ui
