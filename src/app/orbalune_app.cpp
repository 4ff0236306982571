#include "app/orbalune_app.h"

#include <QApplication>
#include <QMetaObject>
#include <QTimer>

#include "app/command_inbox.h"
#include "ui/system_widget.h"
#include "ui/graph_editor/composer_session.h"
#include "ui/settings_window.h"
#include "ui/splash.h"

#include <cstdio>

#include "config/settings_keys.h"
#include "platform/child_process.h"
#include "platform/desktop.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/quit_signal.h"
#include "platform/utf8_path.h"

namespace orbalune {
namespace {

// Whether a file can be made in `folder` (a test file, removed again).
bool folder_writable(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".orbalune-write-test";
    const bool written = platform::write_file_atomically(probe, "");
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return written;
}

}  // namespace

OrbaluneApp::OrbaluneApp(bool show_settings_on_start_, CommandInbox* inbox)
    : command_inbox(inbox), show_settings_on_start(show_settings_on_start_) {
    // Told on screen once the event loop runs (notices can come from the first save).
    settings.set_notice_handler([this](const SettingsNotice& notice) {
        std::string text;
        switch (notice.kind) {
            case SettingsNotice::Kind::KEPT_UNREADABLE_FILE:
                text = "Settings file could not be read; kept as " + path_to_utf8(notice.path);
                break;
            case SettingsNotice::Kind::SAVES_FAILING:
                text = "Settings cannot be saved; changes last until Orbalune exits";
                break;
            case SettingsNotice::Kind::BAD_VALUE:
                text = "Setting " + notice.key + " cannot be " + notice.value + "; using " +
                       setting_default(notice.key).dump();
                break;
        }
        platform::log_warning(text);
        // Shown a moment later than the confirmation of whatever caused the
        // save (a hotkey's "Opacity: 90%"), which would otherwise replace it.
        post_to_ui([this, text] {
            QTimer::singleShot(300, this, [this, text] { _show_osd(text, 6000); });
        });
    });
    // A portable copy on a read-only stick: told at start, not at the first
    // change; the record then keeps its changes in memory.
    if (portable_data_dir() && !folder_writable(settings.config_dir())) {
        const std::string text = "Portable folder " + path_to_utf8(settings.config_dir()) +
                                 " cannot be written; settings last until Orbalune exits";
        platform::log_warning(text);
        post_to_ui([this, text] { _show_osd(text, 6000); });
    }
    // Every run starts with overlays off, whatever the file says.
    if (settings.enabled()) settings.set("enabled", false);
    // "Start at login" shown on is true.
    if (settings.restore_autostart_entry())
        platform::log_info("Start-at-login entry was missing or started another program: written again");
    _adopt_monitor_identities();
    bridge = std::make_unique<ui::SettingsBridge>(settings);
    // Hotkeys stored by an import or a hand edit take effect at once (a
    // remap or reset has registered its own already; doing it again is
    // harmless). Only once the facility runs: start-up registers them first.
    connect(bridge.get(), &ui::SettingsBridge::changed, this, [this](const QString& key) {
        if (key != "hotkeys" || !hotkey_facility) return;
        _unregister_hotkeys();
        _register_hotkeys();
    });
    dialogs = std::make_unique<ui::QtDialogs>();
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

void OrbaluneApp::_adopt_monitor_identities() {
    std::vector<std::string> identities;
    for (const auto& monitor : platform::make_desktop()->monitors()) identities.push_back(monitor.identity);
    settings.adopt_monitor_identities(identities);
}

void OrbaluneApp::_start_system_widget_on_launch() {
    if (!system_widget || !settings.system_widget_enabled()) return;
    system_widget->configure(system_widget_config(settings));
    system_widget->start();
}

OrbaluneApp::~OrbaluneApp() {
    running = false;
    if (command_inbox) command_inbox->stop();
    _stop_watch_thread();
    _stop_idle_thread();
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
    _start_watch_thread();
    // A polite kill from outside (SIGTERM, Ctrl+C) ends the application the
    // normal way within a moment; the signal handler only sets a flag.
    auto* quit_poll = new QTimer(this);
    connect(quit_poll, &QTimer::timeout, this, [this, quit_poll] {
        if (!platform::quit_signal_received()) return;
        quit_poll->stop();
        _quit();
    });
    quit_poll->start(200);

    const std::string gave_way = _give_way_to_desktop_hotkeys();
    _register_hotkeys();
    // After any warning of the registration, which would replace it.
    if (!gave_way.empty()) {
        platform::log_info(gave_way);
        _show_osd(gave_way, OSD_HOTKEYS_GAVE_WAY_MS);
    }
    _create_tray();

    // A later launch exits at once but first asks this one to show itself,
    // or hands it a command; those that came during start-up are applied now.
    if (command_inbox)
        command_inbox->serve([this](const RemoteCommand& command) { return _run_command(command); },
                             [this] { post_to_ui([this] { _on_second_launch(); }); });

    system_widget = std::make_unique<SystemWidget>();
    QTimer::singleShot(1500, this, [this] { _start_system_widget_on_launch(); });

    if (show_settings_on_start)
        QTimer::singleShot(100, this, [this] { _show_splash_then_settings(); });

    return QApplication::exec();
}

void OrbaluneApp::_quit() {
    // The watch loop leaves at once (or after its current tick) and is
    // joined, so it cannot start overlays after they are stopped below.
    _stop_watch_thread();
    _stop_idle_thread();
    if (command_inbox) command_inbox->stop();
    _unregister_hotkeys();
    _stop_hotkey_facility();
    overlay_manager->stop_audio_capture();
    overlay_manager->stop_stats_collector();
    overlay_manager->stop_overlays();
    overlay_manager->stop_idle_covers();
    post_to_ui([this] {
        if (!_osd_window.isNull()) delete _osd_window.data();
        if (!splash.isNull()) delete splash.data();
        if (system_widget) system_widget->stop();
        if (!settings_window.isNull()) delete settings_window.data();
        QApplication::quit();
        _stop_tray();
    });
}

}  // namespace orbalune
