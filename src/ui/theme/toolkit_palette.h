// The toolkit palette the application gives stock widgets (menus, text
// entries, tooltips) so that they match the window's look.
#pragma once

#include <QPalette>

#include "ui/theme/palette.h"

namespace orbalune::ui {

QPalette toolkit_palette(const Look& look);

// `source` with every colour of every group set explicitly, so that a widget
// given it takes none of its colours from the application's palette.
QPalette fixed_palette(const QPalette& source);

}  // namespace orbalune::ui
