#include "ui/kit/glossy_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/drawing.h"

namespace orbalune::ui {

GlossyButton::GlossyButton(const QString& text, const QColor& glow, int width, int height,
                           int font_px, QWidget* parent)
    : QAbstractButton(parent), glow_(glow), fixed_(width, height), font_px_(font_px) {
    setText(text);
    setFixedSize(fixed_);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(text.trimmed());
    // Keyboard and accessibility presses arrive as clicks; a mouse press has
    // already acted by then.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (fired_on_press_) {
            fired_on_press_ = false;
            return;
        }
        emit activated();
    });
}

void GlossyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool hover = underMouse() && isEnabled();
    // A button that cannot be pressed is drawn faded.
    if (!isEnabled()) painter.setOpacity(0.4);
    paint_button(painter, size(), text(), font_px_, glow_, Qt::white, hover ? 1.6 : 1.0);
    if (keyboard_focus(this)) paint_pill_focus_ring(painter, QRectF(rect()));
}

void GlossyButton::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    fired_on_press_ = true;
    emit activated();
}

void GlossyButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        emit activated();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

bool GlossyButton::event(QEvent* event) {
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
    return QAbstractButton::event(event);
}

}  // namespace orbalune::ui
