// The settings window as the application opens, hides and rebuilds it.
#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "app/orbalune_app.h"
#include "platform/platform.h"
#include "platform/taskbar.h"
#include "ui/graph_editor/composer_session.h"
#include "ui/system_widget.h"
#include "ui/settings_window.h"
#include "ui/splash.h"
#include "ui/theme/toolkit_palette.h"

namespace orbalune {

// What the window asks of the application.
class WindowActions : public ui::AppActions {
public:
    explicit WindowActions(OrbaluneApp& app) : app_(app) {}
    void show_osd(const std::string& text) override { app_._show_osd(text); }
    void show_problem(const std::string& text) override { app_._show_osd(text, OSD_PROBLEM_MS); }
    void apply_settings() override { app_._apply_settings(); }
    // The watch loop's next tick hands running overlays their new tuning (and
    // restarts those whose picture changed).
    void refresh_live_overlays() override { app_._wake_watch_thread(); }
    void set_transition_duration(int ms) override {
        if (app_.overlay_manager) app_.overlay_manager->set_transition_duration(ms);
    }
    void start_remap(const std::string& action) override { app_._start_remap(action); }
    void reset_hotkeys() override { app_._reset_hotkeys(); }
    void set_hotkey_label_sink(ui::HotkeyLabelSink sink) override {
        app_.hotkey_label_setter = std::move(sink);
    }
    void minimize() override { app_._minimize(); }
    void toggle_ui_mode(const std::string& page) override { app_._toggle_ui_mode(page); }
    SystemWidget* system_widget() override { return app_.system_widget.get(); }
    std::vector<std::string> taken_hotkeys() override { return app_.taken_hotkey_actions(); }
    const platform::SharedBlock* preview_audio_block() override {
        if (!app_.overlay_manager) return nullptr;
        app_.overlay_manager->start_audio_capture();
        return app_.overlay_manager->audio_data();
    }
    bool audio_device_missing() override {
        return app_.overlay_manager && app_.overlay_manager->audio_device_missing();
    }
    ui::graph_editor::ComposerSession* composer_session() override {
        if (!app_.composer_session)
            app_.composer_session = std::make_unique<ui::graph_editor::ComposerSession>();
        return app_.composer_session.get();
    }

private:
    OrbaluneApp& app_;
};

namespace {

// Stock widgets (dialogs, menus, text entries) in the window's look.
void set_toolkit_look(const ui::Look& look) { QApplication::setPalette(ui::toolkit_palette(look)); }

}  // namespace

void OrbaluneApp::_show_settings() {
    if (!root) return;
    post_to_ui([this] { _create_or_show_settings(); });
}

void OrbaluneApp::_create_or_show_settings() {
    if (settings_window.isNull()) {
        _create_settings_window();
        return;
    }
    // Back as it was before it was minimised: a maximised window stays
    // maximised (showNormal would restore it to its normal size).
    if (settings_window->isMinimized())
        settings_window->setWindowState((settings_window->windowState() & ~Qt::WindowMinimized) |
                                        Qt::WindowActive);
    settings_window->show();
    settings_window->raise();
    settings_window->activateWindow();
}

void OrbaluneApp::_on_second_launch() {
    if (!running || !splash.isNull()) return;
    _create_or_show_settings();
}

void OrbaluneApp::_show_splash_then_settings() {
    const ui::Look look = ui::Look::from_settings(settings.ui_mode(), settings.theme());
    auto* card = new ui::Splash(look.ui_mode, look.accent_rgb);
    splash = card;
    connect(card, &ui::Splash::finished, this, [this] {
        QTimer::singleShot(10, this, [this] {
            if (running) _create_or_show_settings();
        });
    });
    card->show();
}

void OrbaluneApp::_create_settings_window() {
    if (!window_actions) window_actions = std::make_unique<WindowActions>(*this);
    ++_window_gen;
    auto* window = new ui::SettingsWindow(*bridge, *dialogs, *window_actions, _window_gen,
                                          [this] { return _window_gen; });
    set_toolkit_look(window->look());
    settings_window = window;
    window->centre();
    // The native window exists from construction on: its taskbar style is
    // set while it is still hidden, so the shell sees it right at the one
    // show (no button that comes, goes and comes back).
    platform::give_taskbar_button(static_cast<std::uintptr_t>(window->winId()));
    window->show();
    window->raise();
    window->activateWindow();
}

void OrbaluneApp::_toggle_ui_mode(const std::string& page) {
    bridge->set("ui_mode", settings.ui_mode() == "light" ? "dark" : "light");
    // Rebuilt from the event loop: the old window goes first (its pages and
    // timers with it), never from inside one of its own handlers.
    QTimer::singleShot(0, this, [this, page] {
        if (!settings_window.isNull()) delete settings_window.data();
        _create_settings_window();
        if (!settings_window.isNull()) settings_window->_switch_page(page);
    });
}

void OrbaluneApp::_minimize() {
    if (settings_window.isNull()) return;
    const bool shown = settings_window->isVisible();
    settings_window->hide();
    if (shown) _tell_still_running_once();
}

void OrbaluneApp::_tell_still_running_once() {
    // Once per user, marked by a file beside the settings; not marked while
    // there is no tray to say it with.
    const std::filesystem::path marker = settings.config_dir() / "tray-hint-shown";
    std::error_code error;
    if (std::filesystem::exists(marker, error) || !tray_icon || !tray_icon->isVisible() ||
        !QSystemTrayIcon::supportsMessages())
        return;
    QString text =
        "It keeps working from its icon in the notification area: click the icon to open the "
        "settings again, right-click it to quit.";
    if (platform::tray_icon_may_be_hidden()) text += " (Windows may keep new icons behind the ^ arrow.)";
    tray_icon->showMessage("Orbalune is still running", text, QSystemTrayIcon::Information, 10000);
    std::ofstream(marker) << "1\n";
}

void OrbaluneApp::_refresh_ui_state() {
    if (bridge) bridge->sync();
}

}  // namespace orbalune
