#include "ui/screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace orbalune::ui {
namespace {

ScreenPlace place_of(QScreen* screen) {
    if (screen == nullptr) return {};
    return {screen, screen->geometry(), screen->availableGeometry(),
            screen == QGuiApplication::primaryScreen()};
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
        if (place.screen != nullptr) places.push_back(place);
    }
    return places;
}

std::vector<ScreenPlace> screen_places() {
    return screen_places(platform::make_desktop()->monitors());
}

QRect primary_work_area() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1180, 760);
}

}  // namespace orbalune::ui
