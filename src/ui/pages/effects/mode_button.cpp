#include "ui/pages/effects/mode_button.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/kit/drawing.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {

ModeButton::ModeButton(std::string mode_id, const QString& name, const Palette& palette,
                       std::optional<QColor> swatch, QWidget* parent)
    : QAbstractButton(parent), mode_id_(std::move(mode_id)), palette_(palette), swatch_(swatch) {
    setText(name);
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

QSize ModeButton::sizeHint() const { return QSize(200, 13 + 20 + 13); }

void ModeButton::set_selected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    update();
}

void ModeButton::set_swatch(const QColor& color) {
    swatch_ = color;
    update();
}

void ModeButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hovered = underMouse() && !selected_;
    const QColor fill = selected_ ? palette_[Role::accent] : hovered ? palette_[Role::card_hover]
                                                                     : palette_[Role::card];
    const QColor border = selected_ ? palette_[Role::accent] : hovered ? palette_[Role::border_light]
                                                                       : palette_[Role::card_border];
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 16, 16);
    if (keyboard_focus(this)) {
        QColor ring = selected_ ? QColor("#ffffff") : palette_[Role::text];
        ring.setAlpha(150);
        p.setPen(QPen(ring, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(3, 3, -3, -3), 13, 13);
    }
    p.setFont(ui_font(13, true));
    p.setPen(selected_ ? QColor("#ffffff") : palette_[Role::text]);
    const QRect text_box = rect().adjusted(16, 0, swatch_ ? -44 : -16, 0);
    p.drawText(text_box, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(text(), Qt::ElideRight, text_box.width()));
    if (swatch_) {
        const QRectF dot(width() - 16 - 20 + 0.5, (height() - 20) / 2.0 + 0.5, 19, 19);
        p.setPen(QPen(palette_[Role::border_light], 1));
        p.setBrush(*swatch_);
        p.drawEllipse(dot);
    }
}

void ModeButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
    emit pointer_entered();
}

void ModeButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
    emit pointer_left();
}

void ModeButton::keyPressEvent(QKeyEvent* event) {
    // Enter acts as Space does for stock buttons.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace orbalune::ui
