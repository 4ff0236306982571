// The Schedule page: time schedules and application triggers, each a card
// whose edits are stored by its "Save" button.
#pragma once

#include <QLabel>
#include <QLineEdit>

#include <array>
#include <vector>

#include "ui/pages/page.h"

namespace orbalune::ui {

class CheckBox;
class GlossyDropdown;
class GlossySwitch;

class SchedulePage : public Page {
    Q_OBJECT

public:
    static inline const QString NO_PROFILES = "(no profiles)";
    static inline const std::array<const char*, 7> DAY_NAMES = {"Mon", "Tue", "Wed", "Thu",
                                                                "Fri", "Sat", "Sun"};

    SchedulePage(PageContext context, QWidget* parent = nullptr);

    void _rebuild_schedules();
    void _add_time_schedule();
    void _add_app_trigger();
    void _delete_schedule(int index);

    // The controls of one card, with the index of its record.
    struct TimeCard {
        int index = 0;
        QLineEdit* start = nullptr;
        QLineEdit* end = nullptr;
        GlossyDropdown* profile = nullptr;
        GlossySwitch* enabled = nullptr;
        std::array<CheckBox*, 7> days{};
        QLabel* missing_profile = nullptr;  // shown while the rule names a deleted profile
    };
    struct AppCard {
        int index = 0;
        QLineEdit* exe_name = nullptr;
        GlossyDropdown* profile = nullptr;
        GlossySwitch* enabled = nullptr;
        QLabel* missing_profile = nullptr;  // shown while the rule names a deleted profile
    };
    // Stores a card's record at its index; false (and nothing stored) when
    // a time is not a time of day or the index is gone.
    bool _save_time(const TimeCard& card);
    bool _save_app(const AppCard& card);

    std::vector<TimeCard> time_cards;
    std::vector<AppCard> app_cards;

private:
    GlossyDropdown* profile_dropdown(const Json& record, const QString& card);
    QString chosen_profile(const GlossyDropdown* dropdown) const;
    bool replace_record(int index, Json record);
    // Adds a record at the end of the list, saves and rebuilds.
    void append_record(Json record);

    QVBoxLayout* time_list_ = nullptr;
    QVBoxLayout* app_list_ = nullptr;
};

}  // namespace orbalune::ui
