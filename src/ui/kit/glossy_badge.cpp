#include "ui/kit/glossy_badge.h"

#include <QPainter>

#include "ui/kit/drawing.h"

namespace orbalune::ui {

GlossyBadge::GlossyBadge(const QString& text, const QColor& glow, int width, int height,
                         int font_px, QWidget* parent)
    : QWidget(parent), text_(text), glow_(glow), font_px_(font_px) {
    setFixedSize(width, height);
    setAccessibleName(text);
}

void GlossyBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_button(painter, size(), text_, font_px_, glow_, Qt::white, 0.9);
}

}  // namespace orbalune::ui
