#include "app/orbalune_app.h"

#include <QApplication>
#include <QMetaObject>
#include <QTimer>

#include <cstdio>

#include "platform/child_process.h"

namespace orbalune {

OrbaluneApp::OrbaluneApp(bool show_settings_on_start_)
    : show_settings_on_start(show_settings_on_start_) {
    // Every run starts with overlays off, whatever the file says.
    if (settings.enabled()) settings.set("enabled", false);
    overlay_manager = std::make_unique<OverlayManager>();
    // Our own windows (settings, previews, the overlays of the children) are
    // never taken for a game.
    detector.set_own_processes([this] {
        auto ids = overlay_manager->child_ids();
        ids.push_back(platform::current_process_id());
        return ids;
    });
    _apply_settings();
}

OrbaluneApp::~OrbaluneApp() {
    running = false;
    _stop_monitor_loop();
    _stop_hotkey_facility();
}

void OrbaluneApp::post_to_ui(std::function<void()> fn) {
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void OrbaluneApp::_apply_settings() {
    if (!overlay_manager) return;
    // Read under the record's lock, push without it: the manager's lock is
    // never taken while the record's is held.
    auto lock = settings.lock();
    const std::string mode = settings.mode();
    const double opacity = settings.opacity();
    const std::string color = settings.static_color();
    const std::string image = settings.custom_image_path();
    const int transition = settings.transition_duration();
    const bool stats = settings.stats_enabled();
    const std::string stats_position = settings.stats_position();
    lock.unlock();
    overlay_manager->set_mode(mode);
    overlay_manager->set_opacity(opacity);
    overlay_manager->set_accent_color(color);
    overlay_manager->set_image_path(image);
    overlay_manager->set_transition_duration(transition);
    overlay_manager->set_stats(stats, stats_position);
    if (stats)
        overlay_manager->start_stats_collector();
    else
        overlay_manager->stop_stats_collector();
}

int OrbaluneApp::run() {
    running = true;
    root = std::make_unique<QWidget>();
    root->setWindowTitle("Orbalune");
    root->hide();
    // The root window is never shown, so the last window closing must not end
    // the event loop; only _quit does.
    QApplication::setQuitOnLastWindowClosed(false);

    // The watch thread: its first tick runs at once.
    _start_monitor_loop();

    _register_hotkeys();
    _create_tray();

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
    // The watch loop leaves at once (or after its current tick) and is
    // joined, so it cannot start overlays after they are stopped below.
    _stop_monitor_loop();
    _unregister_hotkeys();
    _stop_hotkey_facility();
    overlay_manager->stop_audio_capture();
    overlay_manager->stop_stats_collector();
    overlay_manager->stop_overlays();
    post_to_ui([this] {
        if (!_osd_window.isNull()) delete _osd_window.data();
        if (!settings_window.isNull()) delete settings_window.data();
        QApplication::quit();
        _stop_tray();
    });
}

void OrbaluneApp::_refresh_ui_state() {}

}  // namespace orbalune
