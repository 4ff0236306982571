// The pill button: acts on the press (letting go elsewhere does not cancel),
// and on Space or Enter from the keyboard.
#pragma once

#include <QAbstractButton>
#include <QColor>

namespace orbalune::ui {

class GlossyButton : public QAbstractButton {
    Q_OBJECT

public:
    GlossyButton(const QString& text, const QColor& glow, int width = 140, int height = 40,
                 int font_px = 13, QWidget* parent = nullptr);

    QSize sizeHint() const override { return fixed_; }

signals:
    // The button's action: a left press, Space/Enter, or an accessibility press.
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QColor glow_;
    QSize fixed_;
    int font_px_;
    bool fired_on_press_ = false;
};

}  // namespace orbalune::ui
