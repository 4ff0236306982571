// The System Widget page: shows and hides the statistics panel and sets
// where it sits, how it looks and which figures it shows; every change is
// stored and applied at once.
#pragma once

#include <QLabel>

#include <map>
#include <string>

#include "ui/pages/page.h"

namespace orbalune::ui {

class GlossyButton;
class GlossyDropdown;
class GlossySlider;
class GlossySwitch;

class SystemWidgetPage : public Page {
    Q_OBJECT

public:
    static inline const QStringList POSITIONS = {"top_left", "top_right", "bottom_left",
                                                 "bottom_right", "custom"};
    // What the position drop-down shows for each of POSITIONS.
    static inline const QStringList POSITION_LABELS = {"Top left", "Top right", "Bottom left",
                                                       "Bottom right", "Custom"};
    static QString position_label(const QString& position);
    static QString position_of(const QString& label);
    static inline const std::vector<std::pair<std::string, QString>> METRICS = {
        {"cpu", "CPU usage"},
        {"ram", "RAM usage"},
        {"gpu_usage", "GPU usage (Nvidia only)"},
        {"gpu_temp", "GPU temperature (Nvidia only)"},
        {"network", "Network throughput"},
    };

    // `monitor_count` is the number of monitors attached (at least 1).
    SystemWidgetPage(PageContext context, int monitor_count, QWidget* parent = nullptr);

    void _apply_system_widget_settings();
    void _on_widget_toggle();
    void _on_widget_position(const QString& value);
    void _on_widget_monitor(const QString& value);
    void _on_widget_move_toggle();
    void _on_widget_opacity(double value);
    void _on_widget_compact_toggle();
    void _on_widget_clickthrough_toggle();
    void _on_widget_metric_toggle(const std::string& key);
    // A drag ended with the widget's top-left corner at (x, y): the position
    // becomes "custom", and the screen the one the widget now sits on.
    void _on_widget_moved(int x, int y);

    GlossySwitch* show_switch = nullptr;
    GlossyDropdown* position_dropdown = nullptr;
    GlossyDropdown* monitor_dropdown = nullptr;
    GlossyButton* move_button = nullptr;
    QLabel* opacity_value = nullptr;
    GlossySlider* opacity_slider = nullptr;
    GlossySwitch* compact_switch = nullptr;
    GlossySwitch* click_switch = nullptr;
    std::map<std::string, GlossySwitch*> metric_switches;
    bool move_mode = false;

private:
    void show_move_button();
    QHBoxLayout* move_row_ = nullptr;
};

}  // namespace orbalune::ui
