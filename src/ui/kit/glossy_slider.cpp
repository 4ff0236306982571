#include "ui/kit/glossy_slider.h"

#include <QWheelEvent>

#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/accessibility.h"
#include "ui/kit/drawing.h"

#include <algorithm>
#include <cmath>

namespace orbalune::ui {

GlossySlider::GlossySlider(double from, double to, double value, const SliderColors& colors,
                           int width, int height, QWidget* parent)
    : QAbstractSlider(parent),
      from_(from),
      to_(to),
      value_(from),
      colors_(colors),
      requested_width_(width) {
    install_kit_accessibility();
    setOrientation(Qt::Horizontal);
    setRange(0, STEPS);
    setSingleStep(STEPS / 100);
    setPageStep(STEPS / 10);
    setMinimumWidth(std::min(width, 120));
    setFixedHeight(height);
    resize(width, height);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    set(value);
    // Keyboard steps move the integer position; the value follows it.
    connect(this, &QAbstractSlider::valueChanged, this, [this](int position) {
        if (syncing_ || dragging_) return;
        value_ = from_ + (to_ - from_) * position / STEPS;
        update();
        emit moved(value_);
    });
}

void GlossySlider::set_value_text(std::function<QString(double)> text) { value_text_ = std::move(text); }

QString GlossySlider::value_text(double value) const {
    if (value_text_) return value_text_(value);
    return QString::number(value, 'g', 4);
}

double GlossySlider::fraction() const {
    if (from_ == to_) return 0.0;
    return std::clamp((value_ - from_) / (to_ - from_), 0.0, 1.0);
}

void GlossySlider::set(double value) {
    const double low = std::min(from_, to_);
    const double high = std::max(from_, to_);
    value_ = std::isnan(value) ? from_ : std::clamp(value, low, high);
    sync_position();
    update();
}

void GlossySlider::set_enabled(bool enabled) {
    setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void GlossySlider::sync_position() {
    syncing_ = true;
    setValue(static_cast<int>(std::lround(fraction() * STEPS)));
    syncing_ = false;
}

double GlossySlider::width_for_drawing() const {
    return width() > 1 ? width() : requested_width_;
}

void GlossySlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width_for_drawing();
    const double h = height();
    const double r = h / 2;
    const double d = std::max(6.0, std::floor(0.95 * h));
    const double kr = d / 2;
    const double cy = h / 2;
    const double cx = kr + fraction() * (w - d);
    p.fillRect(QRectF(0, 0, w, h), colors_.background);
    const QColor fill = isEnabled() ? colors_.fill : colors_.disabled;
    const QColor knob = isEnabled() ? QColor(255, 255, 255) : QColor(0xcd, 0xce, 0xd2);
    p.setPen(Qt::NoPen);
    p.setBrush(colors_.track);
    p.drawRoundedRect(QRectF(0, 0, w, h), r, r);
    // The fill: the left cap once the knob has left it, then up to the knob.
    if (cx > r) {
        p.setBrush(fill);
        p.drawEllipse(QRectF(0, 0, h, h));
        p.drawRect(QRectF(r, 0, std::max(r, cx) - r, h));
    }
    p.setBrush(QColor(0, 0, 0, 64));
    p.drawEllipse(QRectF(cx - kr, cy - kr + 1, d, d));
    p.setBrush(knob);
    p.drawEllipse(QRectF(cx - kr, cy - kr, d, d));
    if (keyboard_focus(this)) {
        p.setPen(QPen(fill, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(cx - kr, cy - kr, d, d).adjusted(0.75, 0.75, -0.75, -0.75));
    }
}

void GlossySlider::drag_to(double x) {
    const double w = width_for_drawing();
    const double d = std::max(6.0, std::floor(0.95 * height()));
    const double kr = d / 2;
    const double f = std::clamp((x - kr) / std::max(w - d, 1.0), 0.0, 1.0);
    value_ = from_ + f * (to_ - from_);
    sync_position();
    update();
    emit moved(value_);
}

void GlossySlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    dragging_ = true;
    setFocus(Qt::MouseFocusReason);
    drag_to(event->position().x());
}

void GlossySlider::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    drag_to(event->position().x());
}

void GlossySlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace orbalune::ui

namespace orbalune::ui {

void GlossySlider::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QAbstractSlider::wheelEvent(event);
}

}  // namespace orbalune::ui
