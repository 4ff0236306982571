// The Dashboard: the master switch with its status line and pulsing dot, the
// per-monitor switch with the miniature of the monitor arrangement, and one
// card per display with its own effect and opacity.
#pragma once

#include <QLabel>
#include <QTimer>

#include <map>
#include <vector>

#include "ui/pages/monitor_layout.h"
#include "ui/pages/page.h"

namespace orbalune::ui {

class Card;
class GlossyDropdown;
class GlossySlider;
class GlossySwitch;
class Picture;

inline const QColor STATUS_GREEN(0, 230, 118);
inline const QColor STATUS_GREY(88, 88, 120);

class DashboardPage : public Page {
    Q_OBJECT

public:
    // `monitors` in enumeration order; the one at (0, 0) is the primary.
    DashboardPage(PageContext context, std::vector<QRect> monitors, QWidget* parent = nullptr);

    void _update_status();
    void _on_enabled_toggle();
    void _on_pm_toggle();
    void _on_pm_mode(int monitor_index, const std::string& mode);
    void _on_pm_opacity(int monitor_index, double value);
    void _refresh_monitor_layout_preview();
    void _on_layout_card_resize();
    // The monitors with what each shows now.
    std::vector<LayoutMonitor> layout_monitors() const;

    void _on_cover_rule(const QString& choice);
    void _on_idle_toggle();
    void _on_idle_minutes(double value);

    void pulse() override;

    // The cover rule drop-down's choices, in COVER_RULES order, and back.
    static QStringList cover_rule_names();
    static QString cover_rule_name(const std::string& rule);
    static std::string cover_rule_of(const QString& name);
    // Minutes the idle switch turns on with when the setting is 0.
    static constexpr int DEFAULT_IDLE_MINUTES = 10;

    // The drop-down's names: every shader effect, then the plain modes.
    static QStringList mode_names();
    static std::string mode_id_of(const QString& display_name);

    QLabel* status_text = nullptr;
    Picture* status_dot = nullptr;
    GlossySwitch* enabled_switch = nullptr;
    GlossySwitch* pm_switch = nullptr;
    GlossyDropdown* cover_rule_dropdown = nullptr;
    GlossySwitch* idle_switch = nullptr;
    GlossySlider* idle_minutes_slider = nullptr;
    QLabel* idle_minutes_label = nullptr;
    QLabel* preview_holder = nullptr;
    std::map<int, GlossyDropdown*> mode_dropdowns;
    std::map<int, GlossySlider*> opacity_sliders;
    int preview_redraws = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(const QString& key);
    // Each display's controls show what that display is given: its own
    // record, or the global mode and opacity while it has none.
    void sync_monitor_controls();
    void show_dot(double intensity);
    // The cover rule and idle cover controls show the record.
    void sync_cover_controls();

    std::vector<QRect> monitors_;
    Card* layout_card_ = nullptr;
    QTimer redraw_timer_;
    int redraw_retries_ = 0;
    bool dot_bright_ = true;
};

}  // namespace orbalune::ui
