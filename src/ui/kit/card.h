// Page building blocks: the rounded card, the hero banner, labels in palette
// colours, and divider lines.
#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/theme/palette.h"

namespace orbalune::ui {

// A frame in `fill` with rounded corners and a 1-pixel border.
class Card : public QFrame {
    Q_OBJECT

public:
    Card(const QColor& fill, const QColor& border, double radius = 16, QWidget* parent = nullptr);
    void set_fill(const QColor& fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor border_;
    double radius_;
};

// A card of the palette with inner padding (horizontal, vertical) and a
// vertical layout.
Card* make_card(const Palette& palette, int pad_x, int pad_y, QWidget* parent = nullptr);

// A label in a palette colour at a size in logical pixels.
QLabel* make_label(const QString& text, const QColor& color, double pixel_size, bool bold = false,
                   QWidget* parent = nullptr);
// A left-aligned wrapping text of at most `wrap` pixels.
QLabel* make_text(const QString& text, const QColor& color, double pixel_size, int wrap,
                  QWidget* parent = nullptr);
// A 1-pixel line.
QFrame* make_line(const QColor& color, QWidget* parent = nullptr);
// The heading block of a page: title 26 bold, subtitle 13, side margins 30.
QWidget* make_hero_banner(const Palette& palette, const QString& title, const QString& subtitle,
                          QWidget* parent = nullptr);
// A one-line text entry in the palette's `input` fill with a `border` line.
QLineEdit* make_entry(const Palette& palette, const QString& placeholder, int width, int height,
                      double pixel_size, QWidget* parent = nullptr);
// Marks an entry's text as refused: a `warning` outline, and `why` as its
// tooltip and accessible description. Empty `why` clears the mark; editing
// the text clears it too.
void set_refused(QLineEdit* entry, const QString& why);
// A section heading in 10 bold `text3`.
QLabel* make_heading(const Palette& palette, const QString& text, QWidget* parent = nullptr);

}  // namespace orbalune::ui
