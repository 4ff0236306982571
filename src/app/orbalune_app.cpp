#include "app/orbalune_app.h"

#include <QApplication>
#include <QMetaObject>
#include <QTimer>

#include <cstdio>

namespace orbalune {

OrbaluneApp::OrbaluneApp(bool show_settings_on_start_)
    : show_settings_on_start(show_settings_on_start_) {
    // Every run starts with overlays off, whatever the file says.
    if (settings.enabled()) settings.set("enabled", false);
    _apply_settings();
}

OrbaluneApp::~OrbaluneApp() { running = false; }

void OrbaluneApp::post_to_ui(std::function<void()> fn) {
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void OrbaluneApp::_apply_settings() {}

int OrbaluneApp::run() {
    running = true;
    root = std::make_unique<QWidget>();
    root->setWindowTitle("Orbalune");
    root->hide();
    // The root window is never shown, so the last window closing must not end
    // the event loop; only _quit does.
    QApplication::setQuitOnLastWindowClosed(false);

    if (show_settings_on_start && settings_window_factory)
        QTimer::singleShot(100, this, [this] { _create_or_show_settings(); });

    return QApplication::exec();
}

void OrbaluneApp::_show_settings() {
    if (!root) return;
    post_to_ui([this] { _create_or_show_settings(); });
}

void OrbaluneApp::_create_or_show_settings() {
    if (settings_window.isNull()) {
        if (!settings_window_factory) return;
        settings_window = settings_window_factory(root.get());
        if (settings_window.isNull()) return;
    }
    if (settings_window->isMinimized()) settings_window->showNormal();
    settings_window->show();
    settings_window->raise();
    settings_window->activateWindow();
}

void OrbaluneApp::_minimize() {
    if (!settings_window.isNull()) settings_window->hide();
}

void OrbaluneApp::_quit() {
    running = false;
    post_to_ui([this] {
        if (!settings_window.isNull()) delete settings_window.data();
        QApplication::quit();
    });
}

void OrbaluneApp::_refresh_ui_state() {}

void OrbaluneApp::_show_osd(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

}  // namespace orbalune
