#include "app/tray_image.h"


#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace orbalune {
namespace {

constexpr double LOBES = 3.0;

double lanczos(double x) {
    x = std::abs(x);
    if (x < 1e-9) return 1.0;
    if (x >= LOBES) return 0.0;
    const double px = std::numbers::pi * x;
    return LOBES * std::sin(px) * std::sin(px / LOBES) / (px * px);
}

// Weights of the source pixels that make each output pixel along one axis;
// the filter widens with the shrink factor, as a downscale needs.
struct Tap {
    int first = 0;
    std::vector<double> weights;
};

std::vector<Tap> taps(int in_size, int out_size) {
    const double scale = static_cast<double>(in_size) / out_size;
    const double support = LOBES * std::max(1.0, scale);
    const double stretch = std::max(1.0, scale);
    std::vector<Tap> result(static_cast<std::size_t>(out_size));
    for (int i = 0; i < out_size; ++i) {
        const double centre = (i + 0.5) * scale;
        const int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int hi = std::min(in_size - 1, static_cast<int>(std::ceil(centre + support)));
        Tap& tap = result[static_cast<std::size_t>(i)];
        tap.first = lo;
        double total = 0.0;
        for (int j = lo; j <= hi; ++j) {
            const double w = lanczos((j + 0.5 - centre) / stretch);
            tap.weights.push_back(w);
            total += w;
        }
        if (total != 0.0)
            for (double& w : tap.weights) w /= total;
    }
    return result;
}

// Fills the ellipse in the square box from `first` to `last` (pixels
// included on both ends) with `color`, replacing the pixels under it: no
// blending, no edge smoothing. A pixel belongs to it when its centre does.
void fill_ellipse(QImage& image, int first, int last, const QColor& color) {
    const double centre = (first + last + 1) / 2.0;
    const double radius = (last - first + 1) / 2.0;
    const QRgb value = qRgba(color.red(), color.green(), color.blue(), color.alpha());
    for (int y = std::max(0, first); y <= std::min(image.height() - 1, last); ++y) {
        for (int x = std::max(0, first); x <= std::min(image.width() - 1, last); ++x) {
            const double dx = (x + 0.5 - centre) / radius, dy = (y + 0.5 - centre) / radius;
            if (dx * dx + dy * dy <= 1.0) image.setPixel(x, y, value);
        }
    }
}

}  // namespace

QImage lanczos_scaled(const QImage& image, int width, int height) {
    // Premultiplied, so transparent pixels lend no colour to their neighbours.
    const QImage src = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const int sw = src.width(), sh = src.height();
    const auto horizontal = taps(sw, width);
    const auto vertical = taps(sh, height);

    std::vector<double> mid(static_cast<std::size_t>(width) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const uchar* row = src.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const Tap& tap = horizontal[static_cast<std::size_t>(x)];
            double acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const uchar* p = row + (tap.first + static_cast<int>(k)) * 4;
                for (int c = 0; c < 4; ++c) acc[c] += tap.weights[k] * p[c];
            }
            for (int c = 0; c < 4; ++c) mid[(static_cast<std::size_t>(y) * width + x) * 4 + c] = acc[c];
        }
    }
    QImage out(width, height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = vertical[static_cast<std::size_t>(y)];
        uchar* row = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const std::size_t at = (static_cast<std::size_t>(tap.first + static_cast<int>(k)) * width + x) * 4;
                for (int c = 0; c < 4; ++c) acc[c] += tap.weights[k] * mid[at + c];
            }
            const double alpha = std::clamp(std::round(acc[3]), 0.0, 255.0);
            for (int c = 0; c < 3; ++c) row[x * 4 + c] = static_cast<uchar>(std::clamp(std::round(acc[c]), 0.0, alpha));
            row[x * 4 + 3] = static_cast<uchar>(alpha);
        }
    }
    return out.convertToFormat(QImage::Format_RGBA8888);
}

QImage create_tray_icon_image(bool active, const QString& logo_path) {
    QImage image;
    const QImage logo(logo_path);
    if (!logo.isNull()) {
        image = lanczos_scaled(logo, TRAY_ICON_SIZE, TRAY_ICON_SIZE);
    } else {
        image = QImage(TRAY_ICON_SIZE, TRAY_ICON_SIZE, QImage::Format_RGBA8888);
        image.fill(Qt::transparent);
    }
    constexpr int r = 11;
    constexpr int c = TRAY_ICON_SIZE - r - 2;  // the dot's centre, (51, 51)
    // The ring's box runs one pixel past the edge and is clipped there.
    fill_ellipse(image, c - r - 3, c + r + 3, QColor(10, 10, 16, 230));
    fill_ellipse(image, c - r, c + r, active ? QColor(0, 230, 118, 255) : QColor(110, 110, 130, 255));
    return image;
}

}  // namespace orbalune
