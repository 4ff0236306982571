#include "app/monitor_wait.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

#include "app/tray_image.h"
#include "effects/shader_lookup.h"
#include "platform/desktop.h"
#include "ui/qt_path.h"

namespace orbalune {

bool wait_in_tray_for_monitors(int needed, std::chrono::milliseconds every, std::chrono::milliseconds limit) {
    const auto enough = [needed] { return static_cast<int>(platform::make_desktop()->monitors().size()) >= needed; };
    if (enough()) return true;
    QSystemTrayIcon tray;
    tray.setObjectName("Orbalune");
    const auto logo = resource_dir() / "img" / "orbalune_icon.png";
    tray.setIcon(QIcon(QPixmap::fromImage(create_tray_icon_image(false, ui::qstring_from_path(logo)))));
    tray.setToolTip(QString("Orbalune: overlays idle, waiting for a second monitor"));
    QMenu menu;
    QAction* quit = menu.addAction("Quit");
    tray.setContextMenu(&menu);
    tray.show();

    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    const auto check = [&] {
        if (enough())
            loop.exit(0);
        else if (waited.elapsed() >= limit.count())
            loop.exit(1);
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, check);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &loop, [&] { check(); });
    QObject::connect(quit, &QAction::triggered, &loop, [&] { loop.exit(1); });
    poll.start(static_cast<int>(every.count()));
    return loop.exec() == 0;
}

}  // namespace orbalune
