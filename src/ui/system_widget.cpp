#include "ui/system_widget.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "platform/click_through.h"
#include "platform/hud_window.h"
#include "config/settings.h"
#include "ui/kit/drawing.h"
#include "ui/screens.h"
#include "ui/theme/fonts.h"

namespace orbalune {
namespace {

QColor hex(std::string_view text, int alpha = 255) {
    QColor c(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    c.setAlpha(alpha);
    return c;
}

// Each monitor's work area in the toolkit's logical pixels, where the
// window is placed; the platform's physical rectangles never reach it.
WidgetAreas desktop_areas() {
    WidgetAreas result;
    bool primary_seen = false;
    for (const auto& place : ui::screen_places()) {
        const QRect& r = place.work_area;
        // The first one on the primary screen (that screen also stands in
        // for monitors no screen matched).
        if (place.primary && !primary_seen) {
            result.primary = static_cast<int>(result.areas.size());
            primary_seen = true;
        }
        result.areas.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return result;
}

}  // namespace

SystemWidgetConfig system_widget_config(const Settings& settings) {
    SystemWidgetConfig config;
    config.position = settings.system_widget_position();
    config.monitor = settings.system_widget_monitor();
    config.custom_x = settings.system_widget_custom_x();
    config.custom_y = settings.system_widget_custom_y();
    config.metrics = settings.system_widget_metrics();
    config.opacity = std::clamp(settings.system_widget_opacity(), 0.0, 1.0);
    config.compact = settings.system_widget_compact();
    config.click_through = settings.system_widget_click_through();
    return config;
}

SystemWidget::SystemWidget(SystemWidgetSampler::Sources sources, QObject* parent)
    : QObject(parent), areas(desktop_areas), sampler_(std::move(sources)) {
    redraw_timer_.setInterval(REDRAW_MS);
    connect(&redraw_timer_, &QTimer::timeout, this, &SystemWidget::redraw);
}

SystemWidget::~SystemWidget() { stop(); }

void SystemWidget::start() {
    if (running()) return;
    window_ = new SystemWidgetWindow(*this);
    window_->setWindowOpacity(config_.opacity);
    // A HUD above fullscreen games, overlays and maximised windows: on X11
    // outside the window manager's stacking layers altogether.
    platform::prepare_hud_window(static_cast<std::uintptr_t>(window_->winId()));
    sampler_.start();
    redraw();
    window_->show();
    apply_window_style();
    keep_on_top();
    desktop_ = platform::make_desktop_events();
    desktop_->report_stacking(true);
    const bool watching = desktop_->start([this](platform::DesktopChange change) {
        if (change == platform::DesktopChange::monitors || raise_pending_.exchange(true)) return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                raise_pending_ = false;
                keep_on_top();
            },
            Qt::QueuedConnection);
    });
    if (!watching) desktop_.reset();
    redraw_timer_.start();
}

void SystemWidget::stop() {
    if (desktop_) desktop_->stop();
    desktop_.reset();
    redraw_timer_.stop();
    sampler_.stop();
    dragging_ = false;
    if (!window_.isNull()) delete window_.data();
}

void SystemWidget::configure(const SystemWidgetConfig& config) {
    config_ = config;
    if (!running()) return;
    window_->setWindowOpacity(config_.opacity);
    apply_window_style();
    redraw();
}

void SystemWidget::set_edit_mode(bool enabled) {
    edit_mode_ = enabled;
    if (!running()) return;
    if (!enabled) dragging_ = false;
    apply_window_style();
    redraw();
    // Being moved, it shows above everything too.
    keep_on_top();
}

void SystemWidget::keep_on_top() {
    if (!running() || !window_->isVisible()) return;
    platform::raise_hud_window(static_cast<std::uintptr_t>(window_->winId()));
}

void SystemWidget::apply_window_style() {
    if (!running()) return;
    // Clicks pass through unless the user is about to drag it.
    platform::set_click_through(static_cast<std::uintptr_t>(window_->winId()),
                                config_.click_through && !edit_mode_);
}

std::vector<WidgetRow> SystemWidget::rows() const { return build_rows(sampler_.latest(), config_.metrics); }

void SystemWidget::redraw() {
    if (!running()) return;
    // One sample per redraw: the size and the painting use the same rows.
    shown_rows_ = rows();
    const PanelSize size = panel_size(shown_rows_, config_.compact, edit_mode_);
    if (window_->size() != QSize(size.width, size.height)) window_->setFixedSize(size.width, size.height);
    window_->update();
    place();
}

void SystemWidget::place() {
    // A drag decides where the window is while it lasts.
    if (!running() || dragging_) return;
    const auto [x, y] = widget_position(config_.position, config_.monitor, config_.custom_x,
                                        config_.custom_y, areas ? areas() : WidgetAreas{},
                                        window_->width(), window_->height());
    if (window_->pos() != QPoint(x, y)) window_->move(x, y);
}

void SystemWidget::drag_ended(QPoint corner) {
    dragging_ = false;
    config_.position = "custom";
    config_.custom_x = corner.x();
    config_.custom_y = corner.y();
    if (on_moved) on_moved(corner.x(), corner.y());
}

SystemWidgetWindow::SystemWidgetWindow(SystemWidget& owner)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                           Qt::WindowDoesNotAcceptFocus),
      owner_(owner) {
    setWindowTitle("Orbalune System Widget");
    setAttribute(Qt::WA_ShowWithoutActivating);
    ui::prepare_rounded_popup(this);
    setCursor(Qt::SizeAllCursor);
    setAccessibleName("System Widget");
}

void SystemWidgetWindow::paintEvent(QPaintEvent*) {
    const bool compact = owner_.config_.compact;
    const bool edit = owner_.edit_mode_;
    const auto& rows = owner_.shown_rows_;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    const double radius = ui::popup_radius(this, 11);
    shape.addRoundedRect(area, radius, radius);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(20, 22, 30, 236));
    gradient.setColorAt(1, QColor(9, 10, 15, 236));
    p.fillPath(shape, gradient);
    // The accent band: the worst status along the left edge.
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(0, 0, 4, height()), hex(status_color(worst_status(rows)), 230));
    p.restore();
    p.setPen(edit ? QPen(QColor(79, 159, 255), 2) : QPen(QColor(42, 47, 58), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    const double left = 15;
    const double right = width() - 11;
    double y = 11;
    if (!compact) {
        p.setFont(ui::mono_font(8, true));
        p.setPen(QColor(125, 135, 150, 230));
        p.drawText(QRectF(left, y, right - left, 12), Qt::AlignLeft | Qt::AlignVCenter, "S Y S T E M");
        y += 16;
    }
    const double row_height = compact ? 14 : 17;
    const QFont label_font = ui::mono_font(compact ? 9 : 10, false);
    const QFont value_font = ui::mono_font(compact ? 10 : 12, true);
    for (const auto& row : rows) {
        p.setFont(label_font);
        p.setPen(QColor(150, 160, 174));
        p.drawText(QRectF(left, y, right - left, row_height), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(row.label));
        p.setFont(value_font);
        p.setPen(hex(status_color(row.status)));
        p.drawText(QRectF(left, y - 1, right - left, row_height), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(row.value));
        if (row.bar) {
            const QRectF track(left, y + row_height, right - left, 3);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 44, 54));
            p.drawRoundedRect(track, 1.5, 1.5);
            const double fill = std::max(2.0, track.width() * *row.bar / 100.0);
            p.setBrush(hex(status_color(row.status)));
            p.drawRoundedRect(QRectF(track.left(), track.top(), fill, 3), 1.5, 1.5);
        }
        y += row_height + (row.bar && !compact ? 7 : 0) + 3;
    }
    if (edit) {
        p.setFont(label_font);
        p.setPen(QColor(79, 159, 255));
        p.drawText(QRectF(0, height() - 13 - 12, width(), 12), Qt::AlignCenter, "drag to move");
    }
}

void SystemWidgetWindow::mousePressEvent(QMouseEvent* event) {
    if (!owner_.edit_mode_ || event->button() != Qt::LeftButton) return;
    drag_offset_ = event->position().toPoint();
    owner_.dragging_ = true;
}

void SystemWidgetWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!owner_.edit_mode_ || !drag_offset_ || !(event->buttons() & Qt::LeftButton)) return;
    move(pos() + event->position().toPoint() - *drag_offset_);
}

void SystemWidgetWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (!drag_offset_ || event->button() != Qt::LeftButton) return;
    drag_offset_.reset();
    owner_.drag_ended(pos());
}

}  // namespace orbalune
