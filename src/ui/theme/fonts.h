// The window's fonts: Segoe UI where the system has it, else Open Sans (the
// nearest widths among free fonts, so fixed-size controls hold their labels);
// Consolas, else DejaVu Sans Mono, for key tags.
#pragma once

#include <QFont>
#include <QString>

namespace orbalune::ui {

// A text font at a size in logical pixels (labels and headings).
QFont ui_font(double pixel_size, bool bold = false);
// The bold face at a pixel size (text drawn into controls).
QFont ui_bold_font_px(int pixel_size);
// The fixed-width font at a size in logical pixels.
QFont mono_font(double pixel_size, bool bold = false);
// The family ui_font uses.
QString ui_font_family();

}  // namespace orbalune::ui
