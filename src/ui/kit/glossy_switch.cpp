#include "ui/kit/glossy_switch.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/accessibility.h"

#include "ui/kit/drawing.h"

namespace orbalune::ui {

GlossySwitch::GlossySwitch(bool checked, const QColor& glow, int width, int height, QWidget* parent)
    : QAbstractButton(parent), glow_(glow), width_(width), height_(height) {
    install_kit_accessibility();
    setCheckable(true);
    setChecked(checked);
    setFixedSize(width, height);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Keyboard and accessibility toggles arrive as clicks after the flip.
    connect(this, &QAbstractButton::clicked, this, [this](bool state) { emit switched(state); });
}

void GlossySwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_switch(painter, size(), isChecked(), glow_);
    if (keyboard_focus(this)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(glow_.lighter(130), 1.5, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        const double r = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), r, r);
    }
}

void GlossySwitch::mousePressEvent(QMouseEvent* event) {
    // The switch flips on the press, not the release.
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    setChecked(!isChecked());
    emit switched(isChecked());
}

void GlossySwitch::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace orbalune::ui
