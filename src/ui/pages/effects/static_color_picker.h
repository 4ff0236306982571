// The single-colour picker: a small frameless window over the settings
// window with a swatch of the staged colour, "Pick Color" (the system colour
// dialog) and "Use This Color", which hands the colour to the page.
#pragma once

#include <QColor>
#include <QWidget>

#include "ui/pages/page.h"

namespace orbalune::ui {

class FlatButton;
class GlossyButton;
class Picture;

class StaticColorPicker : public QWidget {
    Q_OBJECT

public:
    static constexpr int WIDTH = 380;
    static constexpr int HEIGHT = 330;

    StaticColorPicker(PageContext context, const QColor& start, QWidget* owner);

    QColor staged() const { return staged_; }
    void _pick_color();

    FlatButton* close_button = nullptr;
    GlossyButton* pick_button = nullptr;
    GlossyButton* use_button = nullptr;
    Picture* swatch = nullptr;

signals:
    void use_requested(const QColor& color);
    void close_requested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PageContext context_;
    QColor staged_;
};

}  // namespace orbalune::ui
