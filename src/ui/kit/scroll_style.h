// The thin scrollbars of scrollable pages and lists: `border`, `border_light`
// under the pointer.
#pragma once

#include <QColor>
#include <QString>

#include "ui/theme/palette.h"

namespace orbalune::ui {

QString scroll_style_sheet(const Palette& palette, const QColor& background);

}  // namespace orbalune::ui
