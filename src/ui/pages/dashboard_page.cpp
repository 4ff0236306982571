#include "ui/pages/dashboard_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "effects/catalogue.h"
#include "effects/user_effects.h"
#include "ui/kit/card.h"
#include "ui/kit/drawing.h"
#include "ui/kit/glossy_badge.h"
#include "ui/kit/glossy_dropdown.h"
#include "ui/kit/glossy_slider.h"
#include "ui/kit/glossy_switch.h"
#include "ui/kit/picture.h"

namespace orbalune::ui {
namespace {

QHBoxLayout* bare_row() {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

void set_text_color(QLabel* label, const QColor& color) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

}  // namespace

QStringList DashboardPage::mode_names() {
    QStringList names;
    for (const auto id : SHADER_MODES) names << QString::fromStdString(mode_display_name(id));
    for (const auto id : LEGACY_MODES) names << QString::fromStdString(mode_display_name(id));
    return names;
}

std::string DashboardPage::mode_id_of(const QString& display_name) {
    for (const auto& entry : MODE_DISPLAY_NAMES)
        if (QString::fromUtf8(entry.display_name.data(), static_cast<int>(entry.display_name.size())) ==
            display_name)
            return std::string(entry.id);
    return display_name.toStdString();  // a name not in the list passes unchanged
}

DashboardPage::DashboardPage(PageContext context, std::vector<QRect> monitors, QWidget* parent)
    : Page(context, "dashboard", "Dashboard", "System overview and monitor control", parent),
      monitors_(std::move(monitors)) {
    const Palette& pal = palette();
    const Settings& settings = context_.bridge.settings();

    // Status card.
    Card* status = make_card(pal, 0, 0);
    auto* status_row = bare_row();
    status_row->setContentsMargins(24, 22, 24, 22);
    status_dot = new Picture(QSize(28, 28), {});
    status_dot->setAccessibleName("Status");
    status_row->addWidget(status_dot);
    status_row->addWidget(make_label("  System Status", pal[Role::text], 15, true));
    status_row->addStretch(1);
    enabled_switch = new GlossySwitch(settings.enabled(), look().accent_rgb);
    enabled_switch->setAccessibleName("Overlays enabled");
    connect(enabled_switch, &GlossySwitch::switched, this, [this] { _on_enabled_toggle(); });
    status_row->addWidget(enabled_switch);
    static_cast<QVBoxLayout*>(status->layout())->addLayout(status_row);
    status_text = make_label("", pal[Role::text3], 12);
    status_text->setContentsMargins(24, 0, 24, 18);
    status->layout()->addWidget(status_text);
    body()->addWidget(status);
    _update_status();

    // When the other monitors are covered, and the idle cover.
    Card* rules = make_card(pal, 22, 18);
    auto* rule_row = bare_row();
    rule_row->addWidget(make_label("Cover other monitors when", pal[Role::text], 13, true));
    rule_row->addStretch(1);
    cover_rule_dropdown = new GlossyDropdown(cover_rule_names(), cover_rule_name(settings.cover_rule()),
                                             pal, look().accent_rgb, 220, 30, 10);
    cover_rule_dropdown->setAccessibleName("Cover other monitors when");
    connect(cover_rule_dropdown, &GlossyDropdown::picked, this,
            [this](const QString& name) { _on_cover_rule(name); });
    rule_row->addWidget(cover_rule_dropdown);
    static_cast<QVBoxLayout*>(rules->layout())->addLayout(rule_row);
    rules->layout()->addItem(new QSpacerItem(0, 14, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* idle_row = bare_row();
    idle_row->addWidget(make_label("Cover unused monitors after", pal[Role::text], 13, true));
    idle_row->addSpacing(12);
    const int idle_minutes = settings.idle_cover_minutes();
    const SliderColors idle_colors{look().accent_rgb, pal[Role::switch_track_off], pal[Role::text3],
                                   pal[Role::card]};
    idle_minutes_slider = new GlossySlider(1, IDLE_COVER_MAX_MINUTES,
                                           idle_minutes > 0 ? idle_minutes : DEFAULT_IDLE_MINUTES,
                                           idle_colors, 180, 18);
    idle_minutes_slider->setFixedWidth(180);
    idle_minutes_slider->setAccessibleName("Cover unused monitors after, minutes");
    idle_minutes_slider->set_value_text(
        [](double value) { return QString::number(static_cast<int>(std::lround(value))) + " min"; });
    idle_minutes_slider->set_enabled(idle_minutes > 0);
    connect(idle_minutes_slider, &GlossySlider::moved, this, [this](double v) { _on_idle_minutes(v); });
    idle_row->addWidget(idle_minutes_slider);
    idle_row->addSpacing(10);
    idle_minutes_label = make_label(idle_minutes_slider->value_text(), pal[Role::text2], 12);
    idle_minutes_label->setMinimumWidth(56);
    idle_row->addWidget(idle_minutes_label);
    idle_row->addSpacing(8);
    idle_row->addWidget(make_label("for OLED screens: the pointer coming back uncovers them", pal[Role::text3], 11));
    idle_row->addStretch(1);
    idle_switch = new GlossySwitch(idle_minutes > 0, look().accent_rgb);
    idle_switch->setAccessibleName("Cover unused monitors");
    connect(idle_switch, &GlossySwitch::switched, this, [this] { _on_idle_toggle(); });
    idle_row->addWidget(idle_switch);
    static_cast<QVBoxLayout*>(rules->layout())->addLayout(idle_row);
    body()->addWidget(rules);

    // Per-monitor card with the miniature.
    layout_card_ = make_card(pal, 22, 18);
    auto* pm_row = bare_row();
    pm_row->addWidget(make_label("Per-Monitor Mode", pal[Role::text], 14, true));
    pm_row->addSpacing(12);
    pm_row->addWidget(make_label("Individual settings per display", pal[Role::text3], 11));
    pm_row->addStretch(1);
    pm_switch = new GlossySwitch(settings.per_monitor_enabled(), look().accent_rgb);
    pm_switch->setAccessibleName("Per-Monitor Mode");
    connect(pm_switch, &GlossySwitch::switched, this, [this] { _on_pm_toggle(); });
    pm_row->addWidget(pm_switch);
    static_cast<QVBoxLayout*>(layout_card_->layout())->addLayout(pm_row);
    preview_holder = new QLabel(layout_card_);
    preview_holder->setAlignment(Qt::AlignCenter);
    preview_holder->setMinimumHeight(100);
    // The picture is drawn for the room the card gives; it never holds the
    // card (and the page) wider than that, also after a maximise.
    preview_holder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    preview_holder->setMinimumWidth(0);
    preview_holder->setAccessibleName("Monitor layout");
    // The words at once: the picture follows once the card is laid out.
    preview_holder->setAccessibleDescription(describe_monitor_layout(layout_monitors()));
    layout_card_->layout()->addWidget(preview_holder);
    body()->addWidget(layout_card_);
    redraw_timer_.setSingleShot(true);
    connect(&redraw_timer_, &QTimer::timeout, this, &DashboardPage::_refresh_monitor_layout_preview);
    redraw_timer_.start(80);
    layout_card_->installEventFilter(this);

    // One card per display.
    body()->addWidget(make_heading(pal, "CONNECTED DISPLAYS"));
    const bool per_monitor = settings.per_monitor_enabled();
    const SliderColors slider_colors{look().accent_rgb, pal[Role::switch_track_off], pal[Role::text3],
                                     pal[Role::card]};
    for (int index = 0; index < static_cast<int>(monitors_.size()); ++index) {
        const QRect& r = monitors_[static_cast<std::size_t>(index)];
        const bool primary = r.topLeft() == QPoint(0, 0);
        const QColor role = primary ? look().accent_rgb : STATUS_GREEN;
        auto* card = new Card(pal[Role::card], primary ? pal[Role::accent] : pal[Role::success], 14);
        auto* layout = new QVBoxLayout(card);
        layout->setContentsMargins(18, 16, 18, 16);
        layout->setSpacing(0);
        auto* top = bare_row();
        top->addWidget(make_glow_dot(24, role, 0.5));
        top->addSpacing(8);
        top->addWidget(make_label(QString("Display %1").arg(index + 1), pal[Role::text], 14, true));
        top->addStretch(1);
        top->addWidget(new GlossyBadge(primary ? "Primary" : "Overlay", role, 64, 22, 9));
        layout->addLayout(top);
        layout->addSpacing(8);
        layout->addWidget(make_label(QString("%1 x %2").arg(r.width()).arg(r.height()), pal[Role::text2], 12));
        if (!primary) {
            const MonitorSettings record = settings.get_monitor_settings(index);
            auto* controls = bare_row();
            controls->addWidget(make_label("Mode:", pal[Role::text2], 11));
            controls->addSpacing(8);
            auto* dropdown = new GlossyDropdown(mode_names(),
                                                QString::fromStdString(effect_title(record.mode, settings.custom_shaders())),
                                                pal, look().accent_rgb, 200, 30, 10);
            dropdown->setAccessibleName(QString("Display %1 mode").arg(index + 1));
            connect(dropdown, &GlossyDropdown::picked, this,
                    [this, index](const QString& name) { _on_pm_mode(index, mode_id_of(name)); });
            controls->addWidget(dropdown);
            controls->addSpacing(16);
            controls->addWidget(make_label("Opacity:", pal[Role::text2], 11));
            controls->addSpacing(8);
            auto* slider = new GlossySlider(0.1, 1.0, record.opacity, slider_colors, 120, 18);
            slider->setFixedWidth(120);
            slider->setAccessibleName(QString("Display %1 opacity").arg(index + 1));
            slider->set_value_text([](double value) {
                return QString::number(static_cast<int>(std::lround(value * 100))) + "%";
            });
            connect(slider, &GlossySlider::moved, this,
                    [this, index](double value) { _on_pm_opacity(index, value); });
            controls->addWidget(slider);
            controls->addStretch(1);
            dropdown->set_enabled(per_monitor);
            slider->set_enabled(per_monitor);
            mode_dropdowns[index] = dropdown;
            opacity_sliders[index] = slider;
            layout->addSpacing(10);
            layout->addLayout(controls);
        }
        body()->addWidget(card);
    }
    connect(&context_.bridge, &SettingsBridge::changed, this, &DashboardPage::follow);
}

namespace {
// What each rule of COVER_RULES reads as in the drop-down.
constexpr const char* COVER_RULE_NAMES[] = {"a program is fullscreen", "any window is active", "either"};
static_assert(std::size(COVER_RULE_NAMES) == COVER_RULES.size());
}  // namespace

QStringList DashboardPage::cover_rule_names() {
    QStringList names;
    for (const char* name : COVER_RULE_NAMES) names << name;
    return names;
}

QString DashboardPage::cover_rule_name(const std::string& rule) {
    for (std::size_t i = 0; i < COVER_RULES.size(); ++i)
        if (COVER_RULES[i] == rule) return COVER_RULE_NAMES[i];
    return COVER_RULE_NAMES[0];
}

std::string DashboardPage::cover_rule_of(const QString& name) {
    for (std::size_t i = 0; i < COVER_RULES.size(); ++i)
        if (name == COVER_RULE_NAMES[i]) return std::string(COVER_RULES[i]);
    return std::string(DEFAULT_COVER_RULE);
}

void DashboardPage::_on_cover_rule(const QString& choice) {
    context_.bridge.set("cover_rule", cover_rule_of(choice));
}

void DashboardPage::_on_idle_toggle() {
    const bool on = idle_switch->get();
    context_.bridge.set("idle_cover_minutes", on ? static_cast<int>(std::lround(idle_minutes_slider->get())) : 0);
    idle_minutes_slider->set_enabled(on);
}

void DashboardPage::_on_idle_minutes(double value) {
    idle_minutes_label->setText(idle_minutes_slider->value_text(value));
    if (!idle_switch->get()) return;
    context_.bridge.set("idle_cover_minutes", static_cast<int>(std::lround(value)));
}

void DashboardPage::sync_cover_controls() {
    const Settings& settings = context_.bridge.settings();
    const QString rule = cover_rule_name(settings.cover_rule());
    if (cover_rule_dropdown->get() != rule) cover_rule_dropdown->set(rule);
    const int minutes = settings.idle_cover_minutes();
    if ((minutes > 0) != idle_switch->get()) {
        if (minutes > 0)
            idle_switch->select();
        else
            idle_switch->deselect();
    }
    idle_minutes_slider->set_enabled(minutes > 0);
    if (minutes > 0 && std::lround(idle_minutes_slider->get()) != minutes) idle_minutes_slider->set(minutes);
    idle_minutes_label->setText(idle_minutes_slider->value_text());
}

void DashboardPage::show_dot(double intensity) {
    const bool on = context_.bridge.settings().enabled();
    const QColor color = on ? STATUS_GREEN : STATUS_GREY;
    status_dot->set_paint([color, intensity](QPainter& p, QSize s) {
        paint_glow_dot(p, s.width(), color, intensity);
    });
}

void DashboardPage::_update_status() {
    const bool on = context_.bridge.settings().enabled();
    if (on) {
        const std::string rule = context_.bridge.settings().cover_rule();
        status_text->setText(rule == "focus" ? "Active \u2022 Following the active window"
                             : rule == "fullscreen_or_focus"
                                 ? "Active \u2022 Monitoring for fullscreen apps and the active window"
                                 : "Active \u2022 Monitoring for fullscreen apps");
        set_text_color(status_text, palette()[Role::success]);
        dot_bright_ = true;
        show_dot(0.8);
    } else {
        status_text->setText("Disabled \u2022 Overlays inactive");
        set_text_color(status_text, palette()[Role::text3]);
        show_dot(0.5);
    }
    status_text->setAccessibleName(status_text->text());
}

void DashboardPage::pulse() {
    // The dot breathes while overlays are switched on; off, it stays still.
    if (!context_.bridge.settings().enabled()) return;
    dot_bright_ = !dot_bright_;
    show_dot(dot_bright_ ? 0.8 : 0.5);
}

void DashboardPage::follow(const QString& key) {
    const Settings& settings = context_.bridge.settings();
    if (key == "enabled") {
        // A hotkey or the tray switched it: the switch follows silently.
        if (settings.enabled() != enabled_switch->get()) {
            if (settings.enabled())
                enabled_switch->select();
            else
                enabled_switch->deselect();
        }
        _update_status();
    }
    // A profile, a rule, the tray or a hand edit changed them: the controls follow.
    if (key == "cover_rule" || key == "idle_cover_minutes") sync_cover_controls();
    if (key == "cover_rule") _update_status();
    if (key == "mode" || key == "opacity" || key == "monitor_settings" || key == "per_monitor_enabled" ||
        key == "static_color" || key == "custom_image_path") {
        sync_monitor_controls();
        if (key != "opacity")
            _refresh_monitor_layout_preview();
        else  // the picture does not show opacity; its description does
            preview_holder->setAccessibleDescription(describe_monitor_layout(layout_monitors()));
    }
}

void DashboardPage::sync_monitor_controls() {
    const Settings& settings = context_.bridge.settings();
    for (auto& [index, dropdown] : mode_dropdowns) {
        const QString name = QString::fromStdString(
            effect_title(settings.get_monitor_settings(index).mode, settings.custom_shaders()));
        if (dropdown->get() != name) dropdown->set(name);
    }
    for (auto& [index, slider] : opacity_sliders) {
        const double opacity = settings.get_monitor_settings(index).opacity;
        if (std::abs(slider->get() - opacity) > 1e-9) slider->set(opacity);
    }
}

void DashboardPage::_on_enabled_toggle() {
    context_.bridge.set("enabled", enabled_switch->get());
    _update_status();
}

void DashboardPage::_on_pm_toggle() {
    const bool on = pm_switch->get();
    context_.bridge.set("per_monitor_enabled", on);
    for (auto& [index, dropdown] : mode_dropdowns) dropdown->set_enabled(on);
    for (auto& [index, slider] : opacity_sliders) slider->set_enabled(on);
}

void DashboardPage::_on_pm_mode(int monitor_index, const std::string& mode) {
    // The announced change redraws the miniature (follow).
    context_.bridge.change([&](Settings& s) { s.set_monitor_setting(monitor_index, "mode", mode); });
}

void DashboardPage::_on_pm_opacity(int monitor_index, double value) {
    context_.bridge.change([&](Settings& s) { s.set_monitor_setting(monitor_index, "opacity", value); });
}

std::vector<LayoutMonitor> DashboardPage::layout_monitors() const {
    const Settings& settings = context_.bridge.settings();
    std::vector<LayoutMonitor> result;
    for (int index = 0; index < static_cast<int>(monitors_.size()); ++index) {
        LayoutMonitor m;
        m.index = index;
        m.rect = monitors_[static_cast<std::size_t>(index)];
        m.primary = m.rect.topLeft() == QPoint(0, 0);
        // Per-monitor records only while that switch is on; the global values otherwise.
        const MonitorSettings shown = settings.get_monitor_settings(index);
        m.mode = shown.mode;
        m.mode_name = QString::fromStdString(effect_title(shown.mode, settings.custom_shaders()));
        m.static_color = QString::fromStdString(shown.static_color);
        m.image_path = QString::fromStdString(shown.custom_image_path);
        m.opacity = shown.opacity;
        result.push_back(std::move(m));
    }
    return result;
}

void DashboardPage::_refresh_monitor_layout_preview() {
    redraw_timer_.stop();
    // The words need no layout: a screen reader has them before the picture.
    const std::vector<LayoutMonitor> monitors = layout_monitors();
    preview_holder->setAccessibleDescription(describe_monitor_layout(monitors));
    int width = preview_holder->width();
    if (width < 500 && redraw_retries_ < 6 && isVisible()) {
        // Not laid out yet: try again shortly.
        ++redraw_retries_;
        redraw_timer_.start(60);
        return;
    }
    redraw_retries_ = 0;
    if (width < 500) width = (window()->width() > 500 ? window()->width() : 1180) - 120;
    const int box_w = std::clamp(width, 760, 1600);
    // The holder is narrower than the clamped box at small window sizes:
    // the picture is drawn for the room it really has.
    const int shown_w = preview_holder->width() > 1 ? std::min(box_w, preview_holder->width()) : box_w;
    const QSize box(shown_w, static_cast<int>(0.4 * shown_w));
    const QImage image = make_monitor_layout_preview(monitors, box, look().accent_rgb,
                                                     !context_.bridge.settings().per_monitor_enabled(),
                                                     devicePixelRatioF(),
                                                     // White titles would vanish on the light card.
                                                     palette().is_dark() ? CAPTION_WHITE : palette()[Role::text]);
    preview_holder->setPixmap(QPixmap::fromImage(image));
    preview_holder->setFixedHeight(box.height());
    ++preview_redraws;
}

void DashboardPage::_on_layout_card_resize() { redraw_timer_.start(150); }

bool DashboardPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == layout_card_ && event->type() == QEvent::Resize) _on_layout_card_resize();
    return Page::eventFilter(watched, event);
}

}  // namespace orbalune::ui
