// The Settings page: opacity, fade time, profiles, hotkeys, accent colour,
// export/import and start with the system.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <map>
#include <string>

#include "config/settings_constants.h"
#include "ui/kit/flat_button.h"
#include "ui/pages/page.h"

namespace orbalune::ui {

class FlatButton;
class GlossySlider;
class GlossySwitch;

class SettingsPage : public Page {
    Q_OBJECT

public:
    // Hotkey actions with their row labels, in display order.
    static inline const std::vector<std::pair<std::string, QString>> HOTKEY_ROWS = {
        {"toggle", "Toggle Dimmer"},
        {"opacity_up", "Opacity Up"},
        {"opacity_down", "Opacity Down"},
        {"next_profile", "Next Profile"},
        {"prev_profile", "Previous Profile"},
    };

    SettingsPage(PageContext context, QWidget* parent = nullptr);
    ~SettingsPage() override;

    void _on_opacity(double value);
    void _on_transition(double value);
    void _rebuild_profiles();
    void _save_profile();
    void _load_profile(const std::string& name);
    void _delete_profile(const std::string& name);
    void _select_theme(const std::string& name);
    void _export_settings();
    void _import_settings();
    void _on_autostart_toggle();

    // Shows a text in an action's hotkey row.
    // `why` explains a warning: the row's tooltip and accessible description.
    void set_hotkey_label(const std::string& action, const QString& text, Role role,
                          const QString& why = {});

    QLabel* opacity_value = nullptr;
    GlossySlider* opacity_slider = nullptr;
    QLabel* transition_value = nullptr;
    GlossySlider* transition_slider = nullptr;
    QWidget* profile_list = nullptr;
    QLineEdit* profile_entry = nullptr;
    std::map<std::string, QLabel*> hotkey_labels;
    std::map<std::string, FlatButton*> hotkey_remaps;
    std::map<std::string, FlatButton*> theme_buttons;
    GlossySwitch* autostart_switch = nullptr;

private:
    void show_hotkeys();
    void follow(const QString& key);
    FlatStyle theme_style(const Theme& theme, bool current) const;
};

}  // namespace orbalune::ui
