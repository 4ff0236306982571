// The tray icon's image: the logo at 64 × 64 with a status dot in its lower
// right corner, green while overlays show, grey otherwise.
#pragma once

#include <QImage>
#include <QString>

namespace orbalune {

inline constexpr int TRAY_ICON_SIZE = 64;

// The image for the idle (false) or active (true) state over the artwork at
// `logo_path`; over a transparent image when it cannot be loaded.
QImage create_tray_icon_image(bool active, const QString& logo_path);

// `image` scaled to width × height with a Lanczos-3 filter, as RGBA.
QImage lanczos_scaled(const QImage& image, int width, int height);

}  // namespace orbalune
