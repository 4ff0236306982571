#include "ui/kit/flat_button.h"

#include <QFontMetrics>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QPainter>

#include "ui/kit/drawing.h"

namespace orbalune::ui {

FlatButton::FlatButton(const QString& text, const FlatStyle& style, QWidget* parent)
    : QAbstractButton(parent), style_(style) {
    setText(text);
    setAccessibleName(text.trimmed());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void FlatButton::set_hover_text(const QColor& color) {
    hover_text_ = color;
    update();
}

void FlatButton::set_hover_needs_move(bool needs_move) {
    hover_needs_move_ = needs_move;
    update();
}

bool FlatButton::hovered() const {
    return underMouse() && isEnabled() && (!hover_needs_move_ || pointer_moved_);
}

void FlatButton::set_style(const FlatStyle& style) {
    style_ = style;
    update();
}

void FlatButton::set_icon_painter(PaintIcon paint) {
    icon_ = std::move(paint);
    update();
}

QSize FlatButton::sizeHint() const {
    const QFontMetrics metrics(style_.font);
    return QSize(metrics.horizontalAdvance(text()) + 2 * style_.padding + 4, metrics.height() + 14);
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hover = hovered();
    const QColor fill = hover ? style_.hover : style_.fill;
    const double inset = style_.border_width / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const double radius = std::min(style_.radius, std::min(box.width(), box.height()) / 2.0);
    if (style_.border_width > 0)
        p.setPen(QPen(style_.border, style_.border_width));
    else
        p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    if (keyboard_focus(this)) {
        QColor ring = style_.text;
        ring.setAlpha(150);
        p.setPen(QPen(ring, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), std::max(0.0, radius - 2), std::max(0.0, radius - 2));
    }
    if (icon_) {
        icon_(p, QRectF(rect()));
        return;
    }
    p.setFont(style_.font);
    p.setPen(hover && hover_text_.isValid() ? hover_text_ : style_.text);
    p.drawText(rect().adjusted(style_.padding, 0, -style_.padding, 0), style_.align | Qt::AlignVCenter,
               text());
}

void FlatButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

bool FlatButton::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverEnter: update(); break;
        case QEvent::HoverLeave:
            pointer_moved_ = false;
            update();
            break;
        case QEvent::HoverMove: {
            // Qt also sends a move with the enter of a widget shown under a
            // resting pointer: only a changed position counts.
            auto* hover = static_cast<QHoverEvent*>(event);
            if (!pointer_moved_ && hover->position() != hover->oldPosF()) {
                pointer_moved_ = true;
                update();
            }
            break;
        }
        default: break;
    }
    return QAbstractButton::event(event);
}

}  // namespace orbalune::ui
