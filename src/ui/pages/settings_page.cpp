#include "ui/pages/settings_page.h"

#include <QDir>
#include <QHBoxLayout>

#include <algorithm>
#include <cmath>

#include "controls/key_names.h"
#include "platform/autostart.h"
#include "platform/log.h"
#include "ui/kit/card.h"
#include "ui/kit/glossy_button.h"
#include "ui/kit/glossy_slider.h"
#include "ui/kit/glossy_switch.h"
#include "ui/qt_path.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {
namespace {

QString percent_text(double opacity) {
    return QString::number(static_cast<int>(std::floor(opacity * 100 + 1e-9))) + "%";
}

QHBoxLayout* bare_row() {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

QVBoxLayout* layout_of(QWidget* card) { return static_cast<QVBoxLayout*>(card->layout()); }

// An accent theme as people read it: "ice" is "Ice".
QString theme_display_name(const std::string& name) {
    QString shown = QString::fromStdString(name);
    if (!shown.isEmpty()) shown[0] = shown[0].toUpper();
    return shown;
}

QString theme_description(bool chosen) { return chosen ? "Accent color, chosen" : "Accent color"; }

}  // namespace

SettingsPage::SettingsPage(PageContext context, QWidget* parent)
    : Page(context, "settings", "Settings", "Customize appearance and behavior", parent) {
    const Palette& pal = palette();
    const Settings& settings = context_.bridge.settings();
    const SliderColors slider_colors{look().accent_rgb, pal[Role::switch_track_off], pal[Role::text3],
                                     pal[Role::card]};

    // Opacity and transition: a title and value row over a slider.
    auto slider_card = [&](const QString& title, QLabel*& value_label, GlossySlider*& slider,
                           double from, double to, double value,
                           const std::function<QString(double)>& value_text) {
        Card* card = make_card(pal, 22, 20);
        auto* row = bare_row();
        row->addWidget(make_label(title, pal[Role::text], 14, true));
        row->addStretch(1);
        value_label = make_label(value_text(value), pal[Role::accent], 14, true);
        row->addWidget(value_label);
        layout_of(card)->addLayout(row);
        layout_of(card)->addSpacing(14);
        slider = new GlossySlider(from, to, value, slider_colors, 830, 22);
        slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        slider->setAccessibleName(title);
        slider->set_value_text(value_text);
        layout_of(card)->addWidget(slider);
        body()->addWidget(card);
    };
    const double opacity = std::clamp(settings.opacity(), 0.1, 1.0);
    slider_card("Overlay Opacity", opacity_value, opacity_slider, 0.1, 1.0, opacity, percent_text);
    connect(opacity_slider, &GlossySlider::moved, this, &SettingsPage::_on_opacity);
    const int transition = std::clamp(settings.transition_duration(), 0, 2000);
    slider_card("Transition Duration", transition_value, transition_slider, 0, 2000, transition,
                [](double ms) { return QString::number(static_cast<int>(ms)) + "ms"; });
    connect(transition_slider, &GlossySlider::moved, this, &SettingsPage::_on_transition);

    // Profiles.
    body()->addWidget(make_heading(pal, "PROFILES"));
    Card* profiles = make_card(pal, 22, 18);
    profile_list = new QWidget(profiles);
    auto* list_layout = new QVBoxLayout(profile_list);
    list_layout->setContentsMargins(0, 0, 0, 0);
    list_layout->setSpacing(4);
    layout_of(profiles)->addWidget(profile_list);
    layout_of(profiles)->addSpacing(10);
    auto* save_row = bare_row();
    profile_entry = make_entry(pal, "Profile name...", 200, 36, 12, profiles);
    profile_entry->setAccessibleName("Profile name");
    connect(profile_entry, &QLineEdit::returnPressed, this, &SettingsPage::_save_profile);
    save_row->addWidget(profile_entry);
    save_row->addSpacing(10);
    auto* save_button = new GlossyButton("Save Current", look().accent_rgb, 140, 36);
    connect(save_button, &GlossyButton::activated, this, &SettingsPage::_save_profile);
    save_row->addWidget(save_button);
    save_row->addStretch(1);
    layout_of(profiles)->addLayout(save_row);
    body()->addWidget(profiles);
    _rebuild_profiles();

    // Hotkeys.
    body()->addWidget(make_heading(pal, "HOTKEYS"));
    Card* hotkeys = make_card(pal, 22, 18);
    for (const auto& [action, label] : HOTKEY_ROWS) {
        auto* row = bare_row();
        row->setContentsMargins(0, 3, 8, 3);
        row->addWidget(make_label(label, pal[Role::text], 12));
        row->addStretch(1);
        FlatStyle remap_style{pal[Role::card_hover], pal[Role::accent], pal[Role::text2],
                              Qt::transparent, 0, 14, ui_font(10), Qt::AlignCenter, 4};
        auto* remap = new FlatButton("Remap", remap_style);
        remap->set_hover_text(QColor("#ffffff"));  // readable on the accent fill
        remap->setFixedSize(60, 28);
        remap->setAccessibleName("Remap " + label);
        hotkey_remaps[action] = remap;
        connect(remap, &FlatButton::clicked, this,
                [this, action = action] { context_.app.start_remap(action); });
        row->addWidget(remap);
        row->addSpacing(10);
        QLabel* combo = make_label("", pal[Role::accent], 11, true);
        combo->setMinimumWidth(110);
        combo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        hotkey_labels[action] = combo;
        row->addWidget(combo);
        layout_of(hotkeys)->addLayout(row);
    }
    layout_of(hotkeys)->addSpacing(10);
    FlatStyle reset_style{Qt::transparent, pal[Role::card_hover], pal[Role::text2], pal[Role::border],
                          1, 17, ui_font(11), Qt::AlignCenter, 16};
    auto* reset = new FlatButton("Reset to Default", reset_style);
    reset->setFixedHeight(34);
    reset->setFixedWidth(reset->sizeHint().width());
    connect(reset, &FlatButton::clicked, this, [this] { context_.app.reset_hotkeys(); });
    layout_of(hotkeys)->addWidget(reset, 0, Qt::AlignLeft);
    body()->addWidget(hotkeys);
    show_hotkeys();
    context_.app.set_hotkey_label_sink(
        [page = QPointer<SettingsPage>(this)](const std::string& action, const std::string& text,
                                              Role role) {
            if (!page.isNull()) page->set_hotkey_label(action, QString::fromStdString(text), role);
        });

    // Accent colour.
    Card* accent = make_card(pal, 22, 20);
    layout_of(accent)->addWidget(make_label("Accent Color", pal[Role::text], 14, true));
    layout_of(accent)->addSpacing(16);
    auto* swatches = bare_row();
    swatches->setSpacing(10);
    const std::string current_theme = settings.theme();
    for (const auto& theme : THEMES) {
        const std::string name(theme.name);
        auto* swatch = new FlatButton(QString::fromStdString(name), theme_style(theme, name == current_theme));
        swatch->set_icon_painter([](QPainter&, QRectF) {});
        swatch->setFixedSize(38, 38);
        swatch->setAccessibleName(theme_display_name(name));
        swatch->setAccessibleDescription(theme_description(name == current_theme));
        connect(swatch, &FlatButton::clicked, this, [this, name] { _select_theme(name); });
        theme_buttons[name] = swatch;
        swatches->addWidget(swatch);
    }
    swatches->addStretch(1);
    layout_of(accent)->addLayout(swatches);
    body()->addWidget(accent);

    // Backup and restore.
    body()->addWidget(make_heading(pal, "BACKUP & RESTORE"));
    Card* backup = make_card(pal, 22, 18);
    auto* backup_row = bare_row();
    auto* export_button = new GlossyButton("Export Settings", look().accent_rgb, 150, 40);
    connect(export_button, &GlossyButton::activated, this, &SettingsPage::_export_settings);
    backup_row->addWidget(export_button);
    backup_row->addSpacing(10);
    FlatStyle import_style{pal[Role::card_hover], pal[Role::accent], pal[Role::text], pal[Role::border],
                           1, 20, ui_font(12, true), Qt::AlignCenter, 20};
    auto* import_button = new FlatButton("Import Settings", import_style);
    import_button->set_hover_text(QColor("#ffffff"));
    import_button->setFixedHeight(40);
    import_button->setFixedWidth(std::max(140, import_button->sizeHint().width()));
    connect(import_button, &FlatButton::clicked, this, &SettingsPage::_import_settings);
    backup_row->addWidget(import_button);
    backup_row->addStretch(1);
    layout_of(backup)->addLayout(backup_row);
    body()->addWidget(backup);

    // Start with the system.
    Card* autostart = make_card(pal, 22, 20);
    auto* autostart_row = bare_row();
    autostart_row->addWidget(make_label(platform::autostart_label(), pal[Role::text], 14, true));
    autostart_row->addStretch(1);
    autostart_switch = new GlossySwitch(settings.autostart(), look().accent_rgb);
    autostart_switch->setAccessibleName(platform::autostart_label());
    connect(autostart_switch, &GlossySwitch::switched, this, [this] { _on_autostart_toggle(); });
    autostart_row->addWidget(autostart_switch);
    layout_of(autostart)->addLayout(autostart_row);
    body()->addWidget(autostart);

    connect(&context_.bridge, &SettingsBridge::changed, this, &SettingsPage::follow);
}

SettingsPage::~SettingsPage() { context_.app.set_hotkey_label_sink({}); }

FlatStyle SettingsPage::theme_style(const Theme& theme, bool current) const {
    return FlatStyle{hex_to_color(theme.accent), hex_to_color(theme.accent_hover),
                     palette()[Role::text], palette()[Role::text], current ? 3.0 : 0.0, 19,
                     ui_font(10), Qt::AlignCenter, 0};
}

void SettingsPage::follow(const QString& key) {
    // Changes made elsewhere (hotkeys, tray, another control) show here too.
    const Settings& settings = context_.bridge.settings();
    if (key == "opacity") {
        const double opacity = std::clamp(settings.opacity(), 0.1, 1.0);
        if (std::abs(opacity_slider->get() - opacity) > 1e-9) opacity_slider->set(opacity);
        opacity_value->setText(percent_text(opacity));
    } else if (key == "profiles" || key == "active_profile") {
        _rebuild_profiles();
    } else if (key == "hotkeys") {
        show_hotkeys();
    }
}

void SettingsPage::_on_opacity(double value) {
    context_.bridge.set("opacity", value);
    opacity_value->setText(percent_text(value));
}

void SettingsPage::_on_transition(double value) {
    const int ms = static_cast<int>(value);
    context_.bridge.set("transition_duration", ms);
    context_.app.set_transition_duration(ms);
    transition_value->setText(QString::number(ms) + "ms");
}

void SettingsPage::_rebuild_profiles() {
    const Palette& pal = palette();
    auto* layout = static_cast<QVBoxLayout*>(profile_list->layout());
    // Old rows leave at once but are deleted later: one of their buttons
    // may be the one whose click is being handled.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    const Settings& settings = context_.bridge.settings();
    const auto names = settings.get_profile_names();
    if (names.empty()) {
        QLabel* none = make_label("No profiles saved yet", pal[Role::text3], 11);
        none->setContentsMargins(0, 4, 0, 4);
        layout->addWidget(none);
        return;
    }
    const std::string active = settings.active_profile();
    for (const auto& name : names) {
        auto* row = new QWidget(profile_list);
        auto* row_layout = bare_row();
        row->setLayout(row_layout);
        const bool is_active = name == active;
        FlatStyle style = is_active
                              ? FlatStyle{pal[Role::accent], pal[Role::accent_hover], QColor("#ffffff"),
                                          Qt::transparent, 0, 19, ui_font(12, true), Qt::AlignLeft, 4}
                              : FlatStyle{pal[Role::card_hover], pal[Role::accent], pal[Role::text],
                                          Qt::transparent, 0, 19, ui_font(12), Qt::AlignLeft, 4};
        auto* load = new FlatButton("  " + QString::fromStdString(name), style, row);
        load->set_hover_text(QColor("#ffffff"));
        load->setFixedHeight(38);
        load->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        load->setAccessibleName("Load profile " + QString::fromStdString(name));
        load->setAccessibleDescription(is_active ? "Active profile" : "");
        connect(load, &FlatButton::clicked, this, [this, name] { _load_profile(name); });
        row_layout->addWidget(load);
        row_layout->addSpacing(8);
        FlatStyle delete_style{Qt::transparent, pal[Role::danger], pal[Role::text3], Qt::transparent,
                               0, 15, ui_font(12), Qt::AlignCenter, 0};
        auto* remove = new FlatButton("\u2715", delete_style, row);
        remove->setFixedSize(30, 30);
        remove->setAccessibleName("Delete profile " + QString::fromStdString(name));
        connect(remove, &FlatButton::clicked, this, [this, name] { _delete_profile(name); });
        row_layout->addWidget(remove);
        layout->addWidget(row);
    }
}

void SettingsPage::_save_profile() {
    const QString name = profile_entry->text().trimmed();
    if (name.isEmpty()) {
        set_refused(profile_entry, "Type a name for the profile first");
        profile_entry->setFocus(Qt::OtherFocusReason);
        return;
    }
    set_refused(profile_entry, {});
    const std::string profile = name.toStdString();
    // The list follows through the bridge.
    context_.bridge.change([&](Settings& s) { s.save_profile(profile); });
    profile_entry->clear();
    context_.app.show_osd("Profile saved: " + profile);
}

void SettingsPage::_load_profile(const std::string& name) {
    context_.bridge.change([&](Settings& s) { s.load_profile(name); });
    context_.app.apply_settings();
    context_.app.show_osd("Profile: " + name);
}

void SettingsPage::_delete_profile(const std::string& name) {
    context_.bridge.change([&](Settings& s) { s.delete_profile(name); });
}

void SettingsPage::_select_theme(const std::string& name) {
    context_.bridge.set("theme", name);
    for (const auto& theme : THEMES) {
        auto it = theme_buttons.find(std::string(theme.name));
        if (it == theme_buttons.end()) continue;
        const bool current = theme.name == name;
        it->second->set_style(theme_style(theme, current));
        it->second->setAccessibleDescription(theme_description(current));
    }
}

void SettingsPage::_export_settings() {
    const auto path = context_.dialogs.save_file(this, "Export Settings", ".json",
                                                 {"JSON files", "*.json"}, "Orbalune_settings.json");
    if (!path) return;
    try {
        const auto target = path_from_qstring(*path);
        context_.bridge.settings().export_to_file(target);
        context_.app.show_problem("Settings exported to " + QDir::toNativeSeparators(*path).toStdString());
    } catch (const std::exception& error) {
        platform::log_warning(std::string("Export failed: ") + error.what());
        context_.app.show_problem(std::string("Export failed: ") + error.what());
    }
}

void SettingsPage::_import_settings() {
    const auto path = context_.dialogs.open_file(this, "Import Settings", {"JSON files", "*.json"});
    if (!path) return;
    try {
        ImportReport report;
        context_.bridge.change([&](Settings& s) { report = s.import_from_file(path_from_qstring(*path)); });
        context_.app.apply_settings();
        // Skipped keys are a message to read, not a notice to glance at.
        if (report.skipped.empty())
            context_.app.show_osd(report.message() + " - restart for full effect");
        else
            context_.app.show_problem(report.message());
    } catch (const std::exception& error) {
        // Nothing was changed: the file is read and checked whole before anything is stored.
        platform::log_warning(std::string("Import failed: ") + error.what());
        context_.app.show_problem(std::string("Import failed: ") + error.what());
    }
}

void SettingsPage::_on_autostart_toggle() {
    const bool wanted = autostart_switch->get();
    context_.bridge.change([&](Settings& s) { s.set_autostart(wanted); });
}

void SettingsPage::set_hotkey_label(const std::string& action, const QString& text, Role role,
                                    const QString& why) {
    auto it = hotkey_labels.find(action);
    if (it == hotkey_labels.end()) return;
    it->second->setText(text);
    QPalette pal = it->second->palette();
    pal.setColor(QPalette::WindowText, palette()[role]);
    it->second->setPalette(pal);
    it->second->setAccessibleName(text);
    it->second->setToolTip(why);
    it->second->setAccessibleDescription(why);
    if (auto remap = hotkey_remaps.find(action); remap != hotkey_remaps.end()) {
        remap->second->setToolTip(why);
        remap->second->setAccessibleDescription(why);
    }
}

void SettingsPage::show_hotkeys() {
    const Json hotkeys = context_.bridge.settings().hotkeys();
    const auto taken = context_.app.taken_hotkeys();
    auto combo_of = [&](const std::string& action) {
        const auto it = hotkeys.find(action);
        return (it != hotkeys.end() && it->is_string()) ? it->get<std::string>() : std::string();
    };
    for (const auto& [action, label] : HOTKEY_ROWS) {
        const std::string combo = combo_of(action);
        const QString shown = QString::fromStdString(combo);
        const bool held_elsewhere = std::find(taken.begin(), taken.end(), action) != taken.end();
        // The other actions on the same keys: all of them run when pressed.
        QStringList sharing;
        if (const auto parsed = parse_combination(combo))
            for (const auto& [other, other_label] : HOTKEY_ROWS)
                if (other != action && parse_combination(combo_of(other)) == parsed) sharing << other_label;
        // A combination that cannot be registered, that another program
        // holds or that another action shares is shown as a warning that
        // says which and why.
        if (combo.empty())
            set_hotkey_label(action, "Not set", Role::text3);
        else if (!parse_combination(combo))
            set_hotkey_label(action, shown, Role::warning,
                             "\u201c" + shown + "\u201d is not a key combination Orbalune can use: "
                             "press Remap to choose another");
        else if (!sharing.isEmpty())
            set_hotkey_label(action, shown, Role::warning, "also " + sharing.join(", ") + ": both run");
        else if (held_elsewhere)
            set_hotkey_label(action, shown, Role::warning,
                             "\u201c" + shown + "\u201d is also used by another program: it works "
                             "here, but that program acts on it too");
        else
            set_hotkey_label(action, shown, Role::accent);
    }
}

}  // namespace orbalune::ui
