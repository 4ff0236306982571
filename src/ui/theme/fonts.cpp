#include "ui/theme/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace orbalune::ui {
namespace {

QString first_available(const QStringList& families, const QString& fallback) {
    const QStringList present = QFontDatabase::families();
    for (const auto& family : families)
        if (present.contains(family, Qt::CaseInsensitive)) return family;
    return fallback;
}

}  // namespace

QString ui_font_family() {
    static const QString family =
        first_available({"Segoe UI", "Open Sans", "DejaVu Sans"},
                        QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    return family;
}

QFont ui_font(double pixel_size, bool bold) {
    QFont font(ui_font_family());
    font.setPixelSize(std::max(1, static_cast<int>(pixel_size + 0.5)));
    font.setBold(bold);
    return font;
}

QFont ui_bold_font_px(int pixel_size) {
    QFont font(ui_font_family());
    font.setPixelSize(pixel_size > 0 ? pixel_size : 1);
    font.setBold(true);
    return font;
}

QFont mono_font(double pixel_size, bool bold) {
    static const QString family =
        first_available({"Consolas", "DejaVu Sans Mono"},
                        QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    QFont font(family);
    font.setPixelSize(std::max(1, static_cast<int>(pixel_size + 0.5)));
    font.setBold(bold);
    return font;
}

}  // namespace orbalune::ui
