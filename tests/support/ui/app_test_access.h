// The tests' one way into OrbaluneApp's internals. Integration tests drive a
// single part of the application (tray, hotkeys, rules, the settings window)
// without running the whole of it; they reach the parts' fields and steps
// through this, under the same names the application uses.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/orbalune_app.h"

namespace orbalune::testing {

struct AppTestAccess {
    explicit AppTestAccess(OrbaluneApp& app)
        : app(app),
          settings(app.settings),
          root(app.root),
          settings_window(app.settings_window),
          tray_icon(app.tray_icon),
          _tray_menu(app._tray_menu),
          _osd_window(app._osd_window),
          hotkey_label_setter(app.hotkey_label_setter) {}

    void post_to_ui(std::function<void()> fn) { app.post_to_ui(std::move(fn)); }
    void _create_settings_window() { app._create_settings_window(); }
    void _refresh_ui_state() { app._refresh_ui_state(); }
    void _create_tray() { app._create_tray(); }
    void _stop_tray() { app._stop_tray(); }
    QMenu* _create_menu() { return app._create_menu(); }
    void _toggle_menu() { app._toggle_menu(); }
    void _update_icon(bool active) { app._update_icon(active); }
    void _start_remap(const std::string& action) { app._start_remap(action); }
    void _finish_remap(const std::string& action, const std::string& combo) {
        app._finish_remap(action, combo);
    }
    void _reset_hotkeys() { app._reset_hotkeys(); }
    void _stop_hotkey_facility() { app._stop_hotkey_facility(); }
    void _check_schedules() { app._check_schedules(); }
    void _report_overlay_problem(const std::string& message) { app._report_overlay_problem(message); }
    void _clear_overlay_problems() { app._clear_overlay_problems(); }

    OrbaluneApp& app;
    Settings& settings;
    std::unique_ptr<QWidget>& root;
    QPointer<ui::SettingsWindow>& settings_window;
    std::unique_ptr<QSystemTrayIcon>& tray_icon;
    QPointer<QMenu>& _tray_menu;
    QPointer<QWidget>& _osd_window;
    ui::HotkeyLabelSink& hotkey_label_setter;
};

namespace detail {
struct OwnedApp {
    std::unique_ptr<OrbaluneApp> owned;
};
}  // namespace detail

// An application object made for a test, its internals open through `->`
// (the object is made first, then the door to it).
struct TestApp : private detail::OwnedApp, AppTestAccess {
    TestApp() : detail::OwnedApp{std::make_unique<OrbaluneApp>()}, AppTestAccess(*owned) {}
};

}  // namespace orbalune::testing
