#include "ui/screens.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace orbalune::ui {
namespace {

ScreenPlace place_of(QScreen* screen) {
    if (screen == nullptr) return {};
    return {screen, screen->geometry(), screen->availableGeometry(),
            screen == QGuiApplication::primaryScreen()};
}

// The platform's work area of a monitor in the screen's logical pixels: the
// physical insets from each edge, scaled and rounded up so that nothing of a
// panel is covered. The toolkit's own work area can miss panels (on X11 it
// ignores the window manager's work area when there are several monitors).
QRect logical_work_area(const platform::MonitorInfo& monitor, const ScreenPlace& place) {
    const auto& r = monitor.rect;
    const auto& w = monitor.work_area;
    if (w.width <= 0 || w.height <= 0) return place.geometry;
    const double ratio = std::max(1.0, place.screen->devicePixelRatio());
    auto logical = [ratio](int inset) { return static_cast<int>(std::ceil(std::max(0, inset) / ratio)); };
    return place.geometry.adjusted(logical(w.x - r.x), logical(w.y - r.y),
                                   -logical(r.x + r.width - (w.x + w.width)),
                                   -logical(r.y + r.height - (w.y + w.height)));
}

}  // namespace

QScreen* screen_of(const platform::MonitorInfo& monitor, const QList<QScreen*>& screens) {
    const QPoint corner(monitor.rect.x, monitor.rect.y);
    for (QScreen* screen : screens)
        if (screen->geometry().topLeft() == corner) return screen;
    if (!monitor.name.empty()) {
        const QString name = QString::fromStdString(monitor.name);
        for (QScreen* screen : screens)
            if (screen->name() == name) return screen;
    }
    return nullptr;
}

std::vector<ScreenPlace> screen_places(const std::vector<platform::MonitorInfo>& monitors) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<ScreenPlace> places;
    if (monitors.empty()) {
        for (QScreen* screen : screens) places.push_back(place_of(screen));
        return places;
    }
    for (const auto& monitor : monitors) {
        QScreen* screen = screen_of(monitor, screens);
        ScreenPlace place = place_of(screen != nullptr ? screen : QGuiApplication::primaryScreen());
        if (place.screen == nullptr) continue;
        if (screen != nullptr) place.work_area &= logical_work_area(monitor, place);
        places.push_back(place);
    }
    return places;
}

std::vector<ScreenPlace> screen_places() {
    return screen_places(platform::make_desktop()->monitors());
}

QRect primary_work_area() {
    for (const auto& place : screen_places())
        if (place.primary) return place.work_area;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1180, 760);
}

QPoint centred_in_work_area(const QRect& owner, QSize size) {
    QPoint corner(owner.x() + (owner.width() - size.width()) / 2,
                  owner.y() + (owner.height() - size.height()) / 2);
    QScreen* screen = QGuiApplication::screenAt(owner.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return corner;
    const QRect area = screen->availableGeometry();
    corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - size.width())));
    corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - size.height())));
    return corner;
}

}  // namespace orbalune::ui
