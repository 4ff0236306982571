// The thin scrollbars of scrollable pages and lists: `border`, `border_light`
// under the pointer.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>

#include "ui/theme/palette.h"

namespace orbalune::ui {

QString scroll_style_sheet(const Palette& palette, const QColor& background);

// Content that scrolls under a resting pointer gets no pointer events, so
// what left the pointer would stay highlighted: after each scroll step the
// area's window is told the pointer is where it rests, which moves the
// hover to what is under it now.
void refresh_hover_on_scroll(QAbstractScrollArea* area);

}  // namespace orbalune::ui
