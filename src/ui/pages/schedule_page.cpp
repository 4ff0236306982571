#include "ui/pages/schedule_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

#include "controls/rules.h"
#include "platform/process_list.h"
#include "ui/kit/card.h"
#include "ui/kit/check_box.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/glossy_button.h"
#include "ui/kit/glossy_dropdown.h"
#include "ui/kit/glossy_switch.h"
#include "ui/settings_bridge.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {
namespace {

// A text of a record as the rule check reads it, for an entry.
QString text_of(const Json& record, const char* key, const char* fallback = "") {
    return QString::fromStdString(rule_text(record, key, fallback));
}

QHBoxLayout* row_layout() {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    return row;
}

}  // namespace

SchedulePage::SchedulePage(PageContext context, QWidget* parent)
    : Page(context, "schedule", "Schedule", "Automate your dimming experience", parent) {
    const Palette& pal = palette();
    auto add_button = [&](const QString& text) {
        FlatStyle style{pal[Role::card], pal[Role::card_hover], pal[Role::text], pal[Role::border], 1,
                        21, ui_font(12, true), Qt::AlignLeft, 14};
        auto* button = new FlatButton(text, style);
        button->setFixedHeight(42);
        button->setAccessibleName(text.trimmed());
        return button;
    };
    // A heading, the list of cards, and the button that adds one.
    auto section = [&](const QString& heading, const QString& add_text, void (SchedulePage::*add)()) {
        body()->addWidget(make_heading(pal, heading));
        auto* holder = new QWidget();
        auto* list = new QVBoxLayout(holder);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(14);
        body()->addWidget(holder);
        auto* button = add_button(add_text);
        connect(button, &FlatButton::clicked, this, add);
        body()->addWidget(button);
        return list;
    };
    time_list_ = section("TIME SCHEDULES", "  + Add Time Schedule", &SchedulePage::_add_time_schedule);
    app_list_ = section("APP TRIGGERS", "  + Add App Trigger", &SchedulePage::_add_app_trigger);

    _rebuild_schedules();
    // Rules follow the profiles they name (one deleted on the Settings page).
    connect(&context_.bridge, &SettingsBridge::changed, this, [this](const QString& key) {
        if (key == "profiles") _rebuild_schedules();
    });
}

GlossyDropdown* SchedulePage::profile_dropdown(const Json& record, const QString& card) {
    QStringList names;
    for (const auto& name : context_.bridge.settings().get_profile_names())
        names << QString::fromStdString(name);
    if (names.isEmpty()) names << NO_PROFILES;
    auto* dropdown = new GlossyDropdown(names, names.first(), palette(), look().accent_rgb, 140, 30, 10);
    // Blank while the rule has no profile; the stand-in when there is none to choose.
    const QString stored = text_of(record, "profile");
    dropdown->set(stored.isEmpty() && names == QStringList{NO_PROFILES} ? NO_PROFILES : stored);
    dropdown->setAccessibleName(card + " profile");
    return dropdown;
}

QString SchedulePage::chosen_profile(const GlossyDropdown* dropdown) const {
    // The stand-in shown when no profile exists is not a profile name.
    return dropdown->get() == NO_PROFILES ? QString() : dropdown->get();
}

void SchedulePage::_rebuild_schedules() {
    const Palette& pal = palette();
    for (QVBoxLayout* list : {time_list_, app_list_}) {
        while (QLayoutItem* item = list->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                // The card whose button is being handled goes later.
                w->hide();
                w->setParent(nullptr);
                w->deleteLater();
            }
            delete item;
        }
    }
    time_cards.clear();
    app_cards.clear();

    const Json rules = context_.bridge.settings().schedules();
    auto label = [&](const QString& text) { return make_label(text, pal[Role::text2], 11); };
    // Controls repeated on every card carry the card's name ("Schedule 2
    // profile", "Delete schedule 2"), so a screen reader tells them apart.
    auto switch_and_delete = [&](QHBoxLayout* row, const Json& record, int index, const QString& card,
                                 GlossySwitch*& sw) {
        row->addStretch(1);
        sw = new GlossySwitch(rule_enabled(record), look().accent_rgb, 40, 22);
        sw->setAccessibleName(card + " enabled");
        row->addWidget(sw);
        FlatStyle delete_style{Qt::transparent, pal[Role::danger], pal[Role::text3], Qt::transparent,
                               0, 15, ui_font(12), Qt::AlignCenter, 0};
        auto* remove = new FlatButton("\u2715", delete_style);
        remove->set_hover_text(QColor("#ffffff"));
        remove->setFixedSize(30, 30);
        remove->setAccessibleName("Delete " + card.toLower());
        connect(remove, &FlatButton::clicked, this, [this, index] { _delete_schedule(index); });
        row->addWidget(remove);
    };
    // A rule whose profile was deleted says so under its first row; it does
    // nothing until another profile is chosen.
    const auto profile_names = context_.bridge.settings().get_profile_names();
    auto missing_note = [&](QVBoxLayout* layout, const Json& record, GlossyDropdown* dropdown) -> QLabel* {
        const std::string profile = rule_text(record, "profile");
        if (profile.empty() ||
            std::find(profile_names.begin(), profile_names.end(), profile) != profile_names.end())
            return nullptr;
        const QString text = QString("The profile \u201c%1\u201d no longer exists: this rule does nothing "
                                     "until you choose another.")
                                 .arg(QString::fromStdString(profile));
        QLabel* note = make_text(text, pal[Role::warning], 11, 560);
        note->setObjectName("missing_profile");
        layout->addSpacing(6);
        layout->addWidget(note);
        dropdown->setAccessibleDescription(text);
        dropdown->setToolTip(text);
        return note;
    };
    auto save_button = [&](QVBoxLayout* layout, const QString& card) {
        auto* save = new GlossyButton("Save", look().accent_rgb, 70, 32, 11);
        save->setAccessibleName("Save " + card.toLower());
        auto* row = row_layout();
        row->addStretch(1);
        row->addWidget(save);
        layout->addSpacing(10);
        layout->addLayout(row);
        return save;
    };

    int time_number = 0, app_number = 0;
    for (int index = 0; index < static_cast<int>(rules.size()); ++index) {
        const Json& record = rules[static_cast<std::size_t>(index)];
        if (!record.is_object()) continue;
        const std::string type = rule_text(record, "type");
        if (type != "time" && type != "app") continue;
        Card* card = make_card(pal, 18, 14);
        const QString name = type == "time" ? QString("Schedule %1").arg(++time_number)
                                            : QString("App trigger %1").arg(++app_number);
        card->setAccessibleName(name);
        auto* layout = static_cast<QVBoxLayout*>(card->layout());
        auto* first = row_layout();
        layout->addLayout(first);
        if (type == "time") {
            TimeCard controls;
            controls.index = index;
            first->addWidget(label("From:"));
            controls.start = make_entry(pal, "", 60, 30, 11);
            controls.start->setText(text_of(record, "start", "22:00"));
            controls.start->setAccessibleName(name + " from");
            first->addWidget(controls.start);
            first->addWidget(label("To:"));
            controls.end = make_entry(pal, "", 60, 30, 11);
            controls.end->setText(text_of(record, "end", "08:00"));
            controls.end->setAccessibleName(name + " to");
            first->addWidget(controls.end);
            first->addSpacing(6);
            first->addWidget(label("Profile:"));
            controls.profile = profile_dropdown(record, name);
            first->addWidget(controls.profile);
            switch_and_delete(first, record, index, name, controls.enabled);
            controls.missing_profile = missing_note(layout, record, controls.profile);
            auto* days = row_layout();
            days->setSpacing(4);
            for (int day = 0; day < 7; ++day) {
                controls.days[static_cast<std::size_t>(day)] =
                    new CheckBox(DAY_NAMES[static_cast<std::size_t>(day)], rule_has_day(record, day), pal,
                                 look().accent_rgb);
                controls.days[static_cast<std::size_t>(day)]->setAccessibleName(
                    name + " " + DAY_NAMES[static_cast<std::size_t>(day)]);
                days->addWidget(controls.days[static_cast<std::size_t>(day)]);
            }
            days->addStretch(1);
            layout->addSpacing(10);
            layout->addLayout(days);
            auto* save = save_button(layout, name);
            time_cards.push_back(controls);
            connect(save, &GlossyButton::activated, this, [this, controls] {
                if (_save_time(controls)) context_.app.show_osd("Schedule saved");
            });
            time_list_->addWidget(card);
        } else {
            AppCard controls;
            controls.index = index;
            first->addWidget(label("App:"));
            controls.exe_name = make_entry(pal, platform::program_name_example(), 140, 30, 11);
            controls.exe_name->setText(text_of(record, "exe_name"));
            controls.exe_name->setAccessibleName(name + " app");
            first->addWidget(controls.exe_name);
            first->addSpacing(6);
            first->addWidget(label("Profile:"));
            controls.profile = profile_dropdown(record, name);
            first->addWidget(controls.profile);
            switch_and_delete(first, record, index, name, controls.enabled);
            controls.missing_profile = missing_note(layout, record, controls.profile);
            auto* save = save_button(layout, name);
            app_cards.push_back(controls);
            connect(save, &GlossyButton::activated, this, [this, controls] {
                if (_save_app(controls)) context_.app.show_osd("Trigger saved");
            });
            app_list_->addWidget(card);
        }
    }
}

bool SchedulePage::replace_record(int index, Json record) {
    bool stored = false;
    context_.bridge.change([&](Settings& s) {
        s.update([&](Json& fields) {
            Json& rules = fields["schedules"];
            // The list may have been replaced (an import) since the build.
            if (!rules.is_array() || index < 0 || index >= static_cast<int>(rules.size())) return;
            rules[static_cast<std::size_t>(index)] = std::move(record);
            stored = true;
        });
    });
    return stored;
}

bool SchedulePage::_save_time(const TimeCard& card) {
    const auto start = normalized_time(card.start->text().toStdString());
    const auto end = normalized_time(card.end->text().toStdString());
    const QString why = "Times must be HH:MM, from 00:00 to 23:59";
    set_refused(card.start, start ? QString() : why);
    set_refused(card.end, end ? QString() : why);
    if (!start || !end) {
        context_.app.show_problem(why.toStdString());
        return false;
    }
    // The rule check compares zero-padded times: store them so.
    card.start->setText(QString::fromStdString(*start));
    card.end->setText(QString::fromStdString(*end));
    Json days = Json::array();
    for (int day = 0; day < 7; ++day)
        if (card.days[static_cast<std::size_t>(day)]->isChecked()) days.push_back(day);
    Json record = Json::object();
    record["type"] = "time";
    record["start"] = *start;
    record["end"] = *end;
    record["days"] = std::move(days);
    record["profile"] = chosen_profile(card.profile).toStdString();
    record["enabled"] = card.enabled->get();
    return replace_record(card.index, std::move(record));
}

bool SchedulePage::_save_app(const AppCard& card) {
    Json record = Json::object();
    record["type"] = "app";
    record["exe_name"] = card.exe_name->text().toStdString();
    record["profile"] = chosen_profile(card.profile).toStdString();
    record["enabled"] = card.enabled->get();
    return replace_record(card.index, std::move(record));
}

void SchedulePage::append_record(Json record) {
    context_.bridge.change([&](Settings& s) {
        s.update([&](Json& fields) {
            if (!fields["schedules"].is_array()) fields["schedules"] = Json::array();
            fields["schedules"].push_back(std::move(record));
        });
    });
    _rebuild_schedules();
}

void SchedulePage::_add_time_schedule() {
    append_record(Json{{"type", "time"},
                       {"start", "22:00"},
                       {"end", "08:00"},
                       {"days", Json::array({0, 1, 2, 3, 4, 5, 6})},
                       {"profile", ""},
                       {"enabled", true}});
}

void SchedulePage::_add_app_trigger() {
    append_record(Json{{"type", "app"}, {"exe_name", ""}, {"profile", ""}, {"enabled", true}});
}

void SchedulePage::_delete_schedule(int index) {
    bool removed = false;
    context_.bridge.change([&](Settings& s) {
        s.update([&](Json& fields) {
            Json& rules = fields["schedules"];
            if (!rules.is_array() || index < 0 || index >= static_cast<int>(rules.size())) return;
            rules.erase(rules.begin() + index);
            removed = true;
        });
    });
    if (removed) _rebuild_schedules();
}

}  // namespace orbalune::ui
