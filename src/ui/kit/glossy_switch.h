// The on/off switch. A click (or Space) flips it and then emits `switched`;
// select()/deselect() set it silently.
#pragma once

#include <QAbstractButton>
#include <QColor>

namespace orbalune::ui {

class GlossySwitch : public QAbstractButton {
    Q_OBJECT

public:
    GlossySwitch(bool checked, const QColor& glow, int width = 54, int height = 30,
                 QWidget* parent = nullptr);

    bool get() const { return isChecked(); }
    void select() { setChecked(true); }
    void deselect() { setChecked(false); }
    QSize sizeHint() const override { return QSize(width_, height_); }

signals:
    // After a user's flip, with the new state.
    void switched(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor glow_;
    int width_;
    int height_;
};

}  // namespace orbalune::ui
