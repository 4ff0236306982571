// The slider: a real value between from_ and to. A press and every drag step
// (and every arrow, Page or Home/End key, and the wheel while focused) emits
// `moved` with the new value.
#pragma once

#include <QAbstractSlider>
#include <QColor>
#include <QString>

#include <functional>

namespace orbalune::ui {

struct SliderColors {
    QColor fill;       // the theme accent
    QColor track;      // the palette's switch_track_off
    QColor disabled;   // the palette's text3
    QColor background; // the palette's card
};

class GlossySlider : public QAbstractSlider {
    Q_OBJECT

public:
    // Positions the keyboard steps through: 1 % per arrow, 10 % per page.
    static constexpr int STEPS = 1000;

    GlossySlider(double from, double to, double value, const SliderColors& colors,
                 int width = 300, int height = 18, QWidget* parent = nullptr);

    double get() const { return value_; }
    // Clamps to the range; emits nothing.
    void set(double value);
    void set_enabled(bool enabled);
    double fraction() const;
    // How the page shows a value beside the slider ("59%", "500ms"); the
    // slider's accessible value reads the same. Without one, the value itself.
    void set_value_text(std::function<QString(double)> text);
    QString value_text(double value) const;
    QString value_text() const { return value_text(value_); }
    double from() const { return from_; }
    double to() const { return to_; }
    QSize sizeHint() const override { return QSize(requested_width_, height()); }

signals:
    void moved(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The wheel moves the slider only while it has the keyboard focus;
    // otherwise it goes on to the page, which scrolls.
    void wheelEvent(QWheelEvent* event) override;

private:
    void drag_to(double x);
    void sync_position();
    double width_for_drawing() const;

    double from_;
    double to_;
    double value_;
    SliderColors colors_;
    std::function<QString(double)> value_text_;
    int requested_width_;
    bool dragging_ = false;
    bool syncing_ = false;
};

}  // namespace orbalune::ui
