// Small painted widgets: a glow dot, an icon, a progress bar and a picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

namespace orbalune::ui {

// A widget of a fixed size that paints itself with a function; the function
// can be replaced (a status dot that pulses, an icon in another colour).
class Picture : public QWidget {
    Q_OBJECT

public:
    using Paint = std::function<void(QPainter&, QSize)>;
    Picture(QSize size, Paint paint, QWidget* parent = nullptr);
    void set_paint(Paint paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint paint_;
};

Picture* make_glow_dot(int size, const QColor& color, double intensity, QWidget* parent = nullptr);
Picture* make_nav_icon(const std::string& kind, int size, const QColor& color,
                       QWidget* parent = nullptr);
Picture* make_progress_bar(QSize size, const QColor& glow, const QColor& track,
                           QWidget* parent = nullptr);
// Shows an image at a logical size (scaled smoothly to the screen's pixels).
Picture* make_image_picture(const QImage& image, QSize size, QWidget* parent = nullptr);

}  // namespace orbalune::ui
