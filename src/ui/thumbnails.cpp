#include "ui/thumbnails.h"

#include <QColor>
#include <QImageReader>

#include <map>
#include <utility>

#include "config/settings.h"
#include "effects/catalogue.h"
#include "effects/shader_lookup.h"
#include "ui/kit/drawing.h"
#include "platform/utf8_path.h"
#include "ui/qt_path.h"

namespace orbalune::ui {
namespace {

struct Gradient {
    QColor top;
    QColor bottom;
};

Gradient gradient_for(const std::string& mode_id) {
    const Gradient abstract{QColor(16, 10, 26), QColor(176, 60, 216)};
    for (const auto& entry : EFFECT_CATEGORIES) {
        if (entry.id != mode_id) continue;
        if (entry.category == "Cosmic") return {QColor(18, 10, 38), QColor(96, 60, 200)};
        if (entry.category == "Fluid") return {QColor(38, 6, 12), QColor(216, 58, 42)};
        if (entry.category == "Tech") return {QColor(6, 16, 26), QColor(32, 198, 218)};
        if (entry.category == "Abstract") return abstract;
        return {QColor(8, 28, 18), QColor(46, 196, 122)};  // built-in, no category
    }
    return abstract;  // plain modes and user effects
}

using ThumbnailCache = std::map<std::pair<std::string, std::pair<int, int>>, QImage>;

ThumbnailCache& thumbnail_cache() {
    static ThumbnailCache cache;
    return cache;
}

}  // namespace

void forget_thumbnails() { thumbnail_cache().clear(); }

QImage placeholder_thumbnail(const std::string& mode_id, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    const Gradient g = gradient_for(mode_id);
    for (int y = 0; y < size.height(); ++y) {
        const double t = static_cast<double>(y) / std::max(1, size.height() - 1);
        auto channel = [t](int top, int bottom) { return static_cast<int>(top + (bottom - top) * t); };
        const QRgb row = qRgb(channel(g.top.red(), g.bottom.red()), channel(g.top.green(), g.bottom.green()),
                              channel(g.top.blue(), g.bottom.blue()));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + size.width(), row);
    }
    return image;
}

std::filesystem::path user_thumbnail_path(const std::string& mode_id) {
    return custom_shader_dir_path() / "thumbnails" / path_from_utf8(mode_id + ".png");
}

QImage effect_thumbnail(const std::string& mode_id, QSize size) {
    if (size.width() <= 0 || size.height() <= 0) return {};
    ThumbnailCache& cache = thumbnail_cache();
    const auto key = std::make_pair(mode_id, std::make_pair(size.width(), size.height()));
    if (const auto it = cache.find(key); it != cache.end()) return it->second;

    QImage result;
    // Only names of the catalogue's own shape are looked up as files.
    const bool plain_id = !mode_id.empty() && mode_id.find_first_not_of(
                                                  "abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
    if (plain_id) {
        const auto path = resource_dir() / "assets" / "previews" / (mode_id + ".png");
        QImageReader reader(qstring_from_path(path));
        QImage source = reader.read();
        if (source.isNull() && find_effect(mode_id) == nullptr) {
            QImageReader user(qstring_from_path(user_thumbnail_path(mode_id)));
            source = user.read();
        }
        if (!source.isNull() && source.width() > 0 && source.height() > 0) {
            source = source.convertToFormat(QImage::Format_RGB32);
            result = source.copy(centre_crop(source.size(), size))
                         .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    if (result.isNull()) result = placeholder_thumbnail(mode_id, size);
    cache.emplace(key, result);
    return result;
}

}  // namespace orbalune::ui
