#include "ui/kit/scroll_style.h"

namespace orbalune::ui {

QString scroll_style_sheet(const Palette& palette, const QColor& background) {
    const QString bg = background.name();
    const QString handle = palette[Role::border].name();
    const QString hover = palette[Role::border_light].name();
    return QStringLiteral(
               "QScrollArea { background: %1; border: none; }"
               "QScrollArea > QWidget > QWidget { background: %1; }"
               "QScrollBar:vertical { background: %1; width: 10px; margin: 2px; border: none; }"
               "QScrollBar::handle:vertical { background: %2; border-radius: 3px; min-height: 30px; }"
               "QScrollBar::handle:vertical:hover { background: %3; }"
               "QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(bg, handle, hover);
}

}  // namespace orbalune::ui
