#include "ui/pages/system_widget_page.h"

#include <QHBoxLayout>

#include <algorithm>

#include "config/settings_keys.h"
#include "stats/system_widget_model.h"
#include "ui/system_widget.h"
#include "ui/kit/card.h"
#include "ui/kit/glossy_button.h"
#include "ui/kit/glossy_dropdown.h"
#include "ui/kit/glossy_slider.h"
#include "ui/kit/glossy_switch.h"

namespace orbalune::ui {
namespace {

QHBoxLayout* row_with(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(left);
    row->addStretch(1);
    if (right != nullptr) row->addWidget(right);
    return row;
}

}  // namespace

SystemWidgetPage::SystemWidgetPage(PageContext context, int monitor_count, QWidget* parent)
    : Page(context, "system_widget", "System Widget",
           "A lightweight always-on-top HUD -- CPU, GPU, RAM, network, FPS", parent) {
    const Palette& pal = palette();
    const Settings& settings = context_.bridge.settings();
    monitor_count = std::max(1, monitor_count);
    body()->setContentsMargins(28, 10, 28, 24);

    body()->addWidget(make_heading(pal, "SYSTEM WIDGET"));
    Card* main = make_card(pal, 22, 18);
    auto* layout = static_cast<QVBoxLayout*>(main->layout());
    layout->setSpacing(12);
    show_switch = new GlossySwitch(settings.system_widget_enabled(), look().accent_rgb);
    show_switch->setAccessibleName("Show System Widget");
    connect(show_switch, &GlossySwitch::switched, this, [this] { _on_widget_toggle(); });
    layout->addLayout(row_with(make_label("Show System Widget", pal[Role::text], 13, true), show_switch));

    const QString stored_position = QString::fromStdString(settings.system_widget_position());
    position_dropdown = new GlossyDropdown(POSITION_LABELS,
                                           position_label(POSITIONS.contains(stored_position) ? stored_position : "top_right"),
                                           pal, look().accent_rgb, 140, 30, 10);
    position_dropdown->setAccessibleName("Position");
    connect(position_dropdown, &GlossyDropdown::picked, this, &SystemWidgetPage::_on_widget_position);
    layout->addLayout(row_with(make_label("Position:", pal[Role::text2], 11), position_dropdown));

    QStringList screens;
    for (int n = 1; n <= monitor_count; ++n) screens << QString("Monitor %1").arg(n);
    const int stored_monitor = std::clamp(settings.system_widget_monitor(), 0, monitor_count - 1);
    monitor_dropdown = new GlossyDropdown(screens, screens[stored_monitor], pal, look().accent_rgb, 140, 30, 10);
    monitor_dropdown->setAccessibleName("Screen");
    connect(monitor_dropdown, &GlossyDropdown::picked, this, &SystemWidgetPage::_on_widget_monitor);
    layout->addLayout(row_with(make_label("Screen:", pal[Role::text2], 11), monitor_dropdown));

    move_row_ = row_with(make_label("Or drag it directly on screen:", pal[Role::text3], 11), nullptr);
    layout->addLayout(move_row_);
    show_move_button();

    const double opacity = std::clamp(settings.system_widget_opacity(), 0.3, 1.0);
    opacity_value = make_label(QString::number(opacity, 'f', 2), pal[Role::text], 11, true);
    layout->addLayout(row_with(make_label("Opacity", pal[Role::text2], 11), opacity_value));
    opacity_slider = new GlossySlider(0.3, 1.0, opacity,
                                      {look().accent_rgb, pal[Role::switch_track_off], pal[Role::text3], pal[Role::card]},
                                      320, 16);
    opacity_slider->setFixedWidth(320);
    opacity_slider->setAccessibleName("Opacity");
    opacity_slider->set_value_text([](double value) { return QString::number(value, 'f', 2); });
    connect(opacity_slider, &GlossySlider::moved, this, &SystemWidgetPage::_on_widget_opacity);
    layout->addWidget(opacity_slider);

    compact_switch = new GlossySwitch(settings.system_widget_compact(), look().accent_rgb);
    compact_switch->setAccessibleName("Compact style");
    connect(compact_switch, &GlossySwitch::switched, this, [this] { _on_widget_compact_toggle(); });
    layout->addLayout(row_with(make_label("Compact style", pal[Role::text2], 12), compact_switch));
    click_switch = new GlossySwitch(settings.system_widget_click_through(), look().accent_rgb);
    click_switch->setAccessibleName("Click-through");
    connect(click_switch, &GlossySwitch::switched, this, [this] { _on_widget_clickthrough_toggle(); });
    layout->addLayout(row_with(
        make_label("Click-through (don't block clicks on the game)", pal[Role::text2], 12), click_switch));
    body()->addWidget(main);

    body()->addWidget(make_heading(pal, "METRICS"));
    Card* metrics = make_card(pal, 22, 18);
    static_cast<QVBoxLayout*>(metrics->layout())->setSpacing(10);
    const Json stored_metrics = settings.system_widget_metrics();
    for (const auto& [key, label] : METRICS) {
        auto* sw = new GlossySwitch(metric_shown(stored_metrics, key), look().accent_rgb);
        sw->setAccessibleName(label);
        connect(sw, &GlossySwitch::switched, this, [this, key = key] { _on_widget_metric_toggle(key); });
        metric_switches[key] = sw;
        static_cast<QVBoxLayout*>(metrics->layout())->addLayout(row_with(make_label(label, pal[Role::text2], 12), sw));
    }
    body()->addWidget(metrics);
    body()->addWidget(make_text(
        "Kept deliberately to what's readable with nothing extra to install or run: CPU/RAM/network "
        "come straight from the OS, GPU usage/temp from nvidia-smi (ships with the Nvidia driver). No "
        "CPU temp or FPS row -- both would need a separate background app or an extra download plus "
        "Administrator rights, which isn't worth it here.",
        pal[Role::text3], 10, 580));
}

void SystemWidgetPage::show_move_button() {
    // The button is drawn anew for its state: "Done" in green while moving.
    if (move_button != nullptr) {
        move_row_->removeWidget(move_button);
        move_button->deleteLater();
    }
    move_button = new GlossyButton(move_mode ? "Done" : "Move Widget",
                                   move_mode ? palette()[Role::success] : look().accent_rgb, 130, 30, 11);
    connect(move_button, &GlossyButton::activated, this, &SystemWidgetPage::_on_widget_move_toggle);
    move_row_->addWidget(move_button);
}

void SystemWidgetPage::_apply_system_widget_settings() {
    SystemWidget* widget = context_.app.system_widget();
    if (widget == nullptr) return;
    widget->on_moved = [page = QPointer<SystemWidgetPage>(this)](int x, int y) {
        if (!page.isNull()) page->_on_widget_moved(x, y);
    };
    widget->configure(system_widget_config(context_.bridge.settings()));
}

void SystemWidgetPage::_on_widget_toggle() {
    const bool on = show_switch->get();
    context_.bridge.set("system_widget_enabled", on);
    SystemWidget* widget = context_.app.system_widget();
    if (widget == nullptr) return;
    if (on) {
        _apply_system_widget_settings();
        widget->start();
    } else {
        widget->stop();
    }
}

QString SystemWidgetPage::position_label(const QString& position) {
    const auto at = POSITIONS.indexOf(position);
    return at < 0 ? position : POSITION_LABELS[at];
}

QString SystemWidgetPage::position_of(const QString& label) {
    const auto at = POSITION_LABELS.indexOf(label);
    return at < 0 ? label : POSITIONS[at];
}

void SystemWidgetPage::_on_widget_position(const QString& value) {
    context_.bridge.set("system_widget_position", position_of(value).toStdString());
    _apply_system_widget_settings();
}

void SystemWidgetPage::_on_widget_monitor(const QString& value) {
    bool ok = false;
    const int n = value.mid(QString("Monitor ").size()).toInt(&ok);
    context_.bridge.set("system_widget_monitor", ok ? std::max(0, n - 1) : 0);
    _apply_system_widget_settings();
}

void SystemWidgetPage::_on_widget_move_toggle() {
    SystemWidget* widget = context_.app.system_widget();
    if (widget == nullptr || !widget->running()) {
        context_.app.show_problem("Enable the widget first");
        return;
    }
    move_mode = !move_mode;
    widget->set_edit_mode(move_mode);
    show_move_button();
}

void SystemWidgetPage::_on_widget_opacity(double value) {
    context_.bridge.set("system_widget_opacity", value);
    opacity_value->setText(QString::number(value, 'f', 2));
    _apply_system_widget_settings();
}

void SystemWidgetPage::_on_widget_compact_toggle() {
    context_.bridge.set("system_widget_compact", compact_switch->get());
    _apply_system_widget_settings();
}

void SystemWidgetPage::_on_widget_clickthrough_toggle() {
    context_.bridge.set("system_widget_click_through", click_switch->get());
    _apply_system_widget_settings();
}

void SystemWidgetPage::_on_widget_metric_toggle(const std::string& key) {
    const bool shown = metric_switches.at(key)->get();
    context_.bridge.change([&](Settings& s) {
        s.update([&](Json& fields) {
            // A stored value that is not a map is replaced by the defaults
            // with this one change.
            Json& metrics = fields["system_widget_metrics"];
            if (!metrics.is_object()) metrics = setting_default("system_widget_metrics");
            metrics[key] = shown;
        });
    });
    _apply_system_widget_settings();
}

void SystemWidgetPage::_on_widget_moved(int x, int y) {
    // The screen is the monitor whose area holds most of the widget.
    std::optional<int> screen;
    if (SystemWidget* widget = context_.app.system_widget(); widget != nullptr && widget->areas) {
        const QSize size = widget->window() != nullptr ? widget->window()->size() : QSize(1, 1);
        const QRect placed(x, y, std::max(1, size.width()), std::max(1, size.height()));
        const WidgetAreas areas = widget->areas();
        long long best = 0;
        for (int i = 0; i < static_cast<int>(areas.areas.size()); ++i) {
            const platform::Rect& a = areas.areas[static_cast<std::size_t>(i)];
            const QRect overlap = placed.intersected(QRect(a.x, a.y, a.width, a.height));
            const long long room = overlap.isEmpty() ? 0 : 1LL * overlap.width() * overlap.height();
            if (room > best) {
                best = room;
                screen = i;
            }
        }
    }
    context_.bridge.change([&](Settings& s) {
        s.update([&](Json& fields) {
            fields["system_widget_position"] = "custom";
            fields["system_widget_custom_x"] = x;
            fields["system_widget_custom_y"] = y;
            if (screen) fields["system_widget_monitor"] = *screen;
        });
    });
    position_dropdown->set(position_label("custom"));
    if (screen && monitor_dropdown->values().size() > *screen)
        monitor_dropdown->set(monitor_dropdown->values()[*screen]);
}

}  // namespace orbalune::ui
