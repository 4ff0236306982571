#include "ui/kit/check_box.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/kit/drawing.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {

CheckBox::CheckBox(const QString& text, bool checked, const Palette& palette, const QColor& accent,
                   int width, int height, QWidget* parent)
    : QAbstractButton(parent), palette_(palette), accent_(accent) {
    setText(text);
    setAccessibleName(text);
    setCheckable(true);
    setChecked(checked);
    setFixedSize(width, height);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void CheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = 16;
    const QRectF box(1, (height() - side) / 2.0, side, side);
    const bool hover = underMouse() && isEnabled();
    p.setPen(QPen(isChecked() ? accent_ : (hover ? accent_ : palette_[Role::border_light]), 1.5));
    p.setBrush(isChecked() ? accent_ : palette_[Role::input]);
    p.drawRoundedRect(box, 4, 4);
    if (isChecked()) {
        QPainterPath tick;
        tick.moveTo(box.left() + 4, box.center().y());
        tick.lineTo(box.left() + 7, box.bottom() - 4.5);
        tick.lineTo(box.right() - 3.5, box.top() + 4.5);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    if (keyboard_focus(this)) {
        p.setPen(QPen(accent_, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    p.setFont(ui_font(10));
    p.setPen(palette_[Role::text2]);
    p.drawText(QRectF(side + 6, 0, width() - side - 6, height()), Qt::AlignVCenter | Qt::AlignLeft,
               text());
}

bool CheckBox::event(QEvent* event) {
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
    return QAbstractButton::event(event);
}

}  // namespace orbalune::ui
