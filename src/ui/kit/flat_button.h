// A plain rounded button of the window: a fill (or none), a hover fill, an
// optional border, text or a painted icon. It acts on the click, as stock
// buttons do; Space and Enter click it too.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>

#include <functional>

namespace orbalune::ui {

struct FlatStyle {
    QColor fill = Qt::transparent;
    QColor hover = Qt::transparent;
    QColor text;
    QColor border = Qt::transparent;
    double border_width = 0;
    double radius = 8;
    QFont font;
    Qt::Alignment align = Qt::AlignCenter;
    int padding = 12;  // left/right text padding
};

class FlatButton : public QAbstractButton {
    Q_OBJECT

public:
    using PaintIcon = std::function<void(QPainter&, QRectF)>;
    FlatButton(const QString& text, const FlatStyle& style, QWidget* parent = nullptr);

    void set_style(const FlatStyle& style);
    const FlatStyle& style() const { return style_; }
    // Draws an icon instead of the text (the text stays the accessible name).
    void set_icon_painter(PaintIcon paint);
    // The text colour over the hover fill (by default the style's text colour).
    void set_hover_text(const QColor& color);
    // Shows the hover fill only once the pointer has moved over the button:
    // one shown under a resting pointer (a row that slid into place after
    // another was removed) does not look armed.
    void set_hover_needs_move(bool needs_move);
    bool hovered() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    FlatStyle style_;
    PaintIcon icon_;
    QColor hover_text_;
    bool hover_needs_move_ = false;
    bool pointer_moved_ = false;
};

}  // namespace orbalune::ui
