#include "ui/kit/picture.h"

#include <QPainter>

#include "ui/kit/drawing.h"

namespace orbalune::ui {

Picture::Picture(QSize size, Paint paint, QWidget* parent)
    : QWidget(parent), paint_(std::move(paint)) {
    setFixedSize(size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Picture::set_paint(Paint paint) {
    paint_ = std::move(paint);
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    if (!paint_) return;
    QPainter painter(this);
    paint_(painter, size());
}

Picture* make_glow_dot(int size, const QColor& color, double intensity, QWidget* parent) {
    return new Picture(
        QSize(size, size),
        [color, intensity](QPainter& p, QSize s) { paint_glow_dot(p, s.width(), color, intensity); },
        parent);
}

Picture* make_nav_icon(const std::string& kind, int size, const QColor& color, QWidget* parent) {
    return new Picture(
        QSize(size, size),
        [kind, color](QPainter& p, QSize s) { paint_nav_icon(p, kind, s.width(), color); }, parent);
}

Picture* make_progress_bar(QSize size, const QColor& glow, const QColor& track, QWidget* parent) {
    auto* bar = new Picture(
        size, [glow, track](QPainter& p, QSize s) { paint_progress_bar(p, s, 0.0, glow, track); },
        parent);
    bar->setAccessibleName("Loading");
    return bar;
}

Picture* make_image_picture(const QImage& image, QSize size, QWidget* parent) {
    return new Picture(
        size,
        [image](QPainter& p, QSize s) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(QPoint(0, 0), s), image);
        },
        parent);
}

}  // namespace orbalune::ui
