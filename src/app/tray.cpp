// Tray icon and menu.
#include <QAction>
#include <QFont>
#include <QIcon>
#include <QPixmap>

#include "app/orbalune_app.h"
#include "app/tray_image.h"
#include "effects/shader_lookup.h"
#include "ui/qt_path.h"
#include "ui/theme/fonts.h"

namespace orbalune {

QImage OrbaluneApp::_create_icon_image(bool active) const {
    const auto logo = resource_dir() / "img" / "orbalune_icon.png";
    return create_tray_icon_image(active, ui::qstring_from_path(logo));
}

void OrbaluneApp::_update_icon(bool active) {
    post_to_ui([this, active] {
        if (tray_icon) tray_icon->setIcon(QIcon(QPixmap::fromImage(_create_icon_image(active))));
    });
}

void OrbaluneApp::_create_tray() {
    tray_icon = std::make_unique<QSystemTrayIcon>();
    tray_icon->setObjectName("Orbalune");
    tray_icon->setToolTip("Orbalune");
    tray_icon->setIcon(QIcon(QPixmap::fromImage(_create_icon_image(false))));
    _tray_menu = _create_menu();
    tray_icon->setContextMenu(_tray_menu);
    // The Profiles entries follow the profile list and the active profile,
    // whoever changed them (the window, a hotkey, a rule, a hand edit).
    connect(bridge.get(), &ui::SettingsBridge::changed, this, [this](const QString& key) {
        if (key == "profiles" || key == "active_profile") _rebuild_tray_menu();
    });
    // A click on the icon runs the default entry, "Open Settings".
    connect(tray_icon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    _show_settings();
            });
    tray_icon->show();
}

QMenu* OrbaluneApp::_create_menu() {
    auto* menu = new QMenu();
    menu->setTitle("Orbalune");
    // The window's family at the menu's own size.
    QFont font = menu->font();
    font.setFamily(ui::ui_font_family());
    menu->setFont(font);
    QAction* open = menu->addAction("Open Settings", this, [this] { _show_settings(); });
    menu->setDefaultAction(open);
    menu->addSeparator();
    QAction* enabled = menu->addAction("Enabled", this, [this] { _toggle_menu(); });
    enabled->setCheckable(true);

    std::vector<std::pair<QAction*, std::string>> profile_entries;
    const auto names = settings.get_profile_names();
    if (names.empty()) {
        menu->addAction("Profiles (none)")->setEnabled(false);
    } else {
        QMenu* profiles = menu->addMenu("Profiles");
        for (const auto& name : names) {
            QAction* entry = profiles->addAction(QString::fromStdString(name), this,
                                                 [this, name] { _tray_load_profile(name); });
            entry->setCheckable(true);
            profile_entries.emplace_back(entry, name);
        }
    }
    menu->addSeparator();
    menu->addAction("Exit", this, [this] { _quit(); });

    // Check marks follow the settings each time the menu opens; a click on
    // an entry must not flip them by itself.
    auto refresh = [this, enabled, profile_entries] {
        enabled->setChecked(settings.enabled());
        const std::string active = settings.active_profile();
        for (const auto& [entry, name] : profile_entries) entry->setChecked(name == active);
    };
    refresh();
    connect(menu, &QMenu::aboutToShow, this, refresh);
    return menu;
}

void OrbaluneApp::_toggle_menu() {
    {
        const auto lock = settings.lock();
        _try_set_enabled(!settings.enabled());
    }
    post_to_ui([this] { _refresh_ui_state(); });
}

void OrbaluneApp::_tray_load_profile(const std::string& name) {
    settings.load_profile(name);
    _apply_settings();
    // The window and the menu follow; the menu is built anew even when the
    // profile was already the active one.
    QMenu* before = _tray_menu;
    _refresh_ui_state();
    if (_tray_menu == before) _rebuild_tray_menu();
}

void OrbaluneApp::_rebuild_tray_menu() {
    // The new menu shows the current list of profiles; the old one goes once
    // the action that may be running in it has returned.
    QMenu* old = _tray_menu;
    _tray_menu = _create_menu();
    if (tray_icon) tray_icon->setContextMenu(_tray_menu);
    if (old != nullptr) old->deleteLater();
}

void OrbaluneApp::_stop_tray() {
    if (tray_icon) {
        tray_icon->hide();
        tray_icon.reset();
    }
    if (!_tray_menu.isNull()) delete _tray_menu.data();
}

}  // namespace orbalune
