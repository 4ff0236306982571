// Renders every page of the settings window, in both looks, to PNG files:
//   screenshot_pages [--out DIR] [--size WxH] [--full] [--appdata DIR]
// DIR defaults to docs/screenshots; files are <page>-<mode>.png, and
// dialog-<mode>.png shows the effect name prompt over the composer,
// splash-<mode>.png the splash card. --full also
// writes each page's whole scrollable content as <page>-<mode>-full.png.
// Runs on the offscreen platform with a settings file of its own, or with
// the settings folder "Orbalune" under --appdata's DIR (changed by the run).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "config/settings.h"
#include "ui/app_actions.h"
#include "ui/dialogs.h"
#include "ui/kit/kit_dialog.h"
#include "ui/settings_bridge.h"
#include "ui/settings_window.h"
#include "ui/splash.h"

namespace {

// Lets timers that finish a page (the dashboard's miniature) run.
void settle() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 400) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    QString out = "docs/screenshots";
    QSize size(orbalune::ui::SettingsWindow::WIDTH, orbalune::ui::SettingsWindow::HEIGHT);
    bool full = false;
    QString appdata_dir;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (args[i] == "--size" && i + 1 < args.size()) {
            const QStringList wh = args[++i].split('x');
            if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt());
        } else if (args[i] == "--full") {
            full = true;
        } else if (args[i] == "--appdata" && i + 1 < args.size()) {
            appdata_dir = args[++i];
        } else {
            std::fprintf(stderr, "usage: screenshot_pages [--out DIR] [--size WxH] [--full] [--appdata DIR]\n");
            return 2;
        }
    }
    QDir().mkpath(out);
    QTemporaryDir appdata;
    qputenv("APPDATA", (appdata_dir.isEmpty() ? appdata.path() : appdata_dir).toUtf8());
    orbalune::Settings settings;
    // A couple of profiles and rules so that the lists show rows.
    settings.save_profile("Gaming");
    settings.save_profile("Movie night");
    settings.set("schedules", orbalune::Json::parse(R"([
        {"type": "time", "start": "22:00", "end": "07:30", "days": [0, 1, 2, 3, 4],
         "profile": "Movie night", "enabled": true},
        {"type": "app", "exe_name": "game.exe", "profile": "Gaming", "enabled": true}])"));
    orbalune::ui::SettingsBridge bridge(settings);
    orbalune::ui::QtDialogs dialogs;
    orbalune::ui::DetachedActions actions;
    int written = 0;
    for (const char* mode : {"dark", "light"}) {
        settings.set("ui_mode", mode);
        orbalune::ui::SettingsWindow window(bridge, dialogs, actions, 1, [] { return 1; });
        window.resize(size);
        window.show();
        settle();
        for (const auto& [key, page] : window.pages()) {
            window._switch_page(key);
            settle();
            const QString name = QString("%1/%2-%3").arg(out, QString::fromStdString(key), mode);
            if (window.grab().save(name + ".png")) ++written;
            if (full && page->widget() != nullptr) page->widget()->grab().save(name + "-full.png");
        }
        // The window's own dialog over the page it is asked from, where it
        // opens: centred on the window.
        window._switch_page("create_shader");
        settle();
        orbalune::ui::KitDialog prompt(window.look(), orbalune::ui::KitDialog::Kind::ask_text,
                                       "Save Effect", "Name your effect:", "OK", "Night Drift", &window);
        prompt.show();
        settle();
        QImage shot = window.grab().toImage();
        {
            QPainter p(&shot);
            p.drawPixmap(prompt.frameGeometry().topLeft() - window.frameGeometry().topLeft(), prompt.grab());
        }
        prompt.hide();
        if (shot.save(QString("%1/dialog-%2.png").arg(out, mode))) ++written;
        // The splash card with the logo, as it opens before the window.
        auto* splash = new orbalune::ui::Splash(window.look().ui_mode, window.look().accent_rgb);
        if (splash->grab().save(QString("%1/splash-%2.png").arg(out, mode))) ++written;
        splash->deleteLater();
    }
    std::printf("%d screenshots in %s\n", written, out.toUtf8().constData());
    return written > 0 ? 0 : 1;
}
