#include "ui/pages/monitor_layout.h"

#include <QFontMetricsF>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "config/settings_constants.h"
#include "effects/catalogue.h"
#include "ui/kit/drawing.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/thumbnails.h"

namespace orbalune::ui {
namespace {

constexpr double MARGIN = 18;
constexpr double BAND = 62;  // room under the displays for stands and captions

// A Gaussian blur of a transparent layer (the toolkit's blur effect).
QImage blurred(const QImage& layer, double radius) {
    QGraphicsScene scene;
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(layer));
    auto* blur = new QGraphicsBlurEffect();
    blur->setBlurRadius(radius);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);
    scene.addItem(item);
    QImage out(layer.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    scene.render(&p, QRectF(0, 0, layer.width(), layer.height()),
                 QRectF(0, 0, layer.width(), layer.height()));
    p.end();
    out.setDevicePixelRatio(layer.devicePixelRatio());
    return out;
}

QImage layer_like(QSize box, qreal dpr) {
    QImage image(static_cast<int>(std::ceil(box.width() * dpr)),
                 static_cast<int>(std::ceil(box.height() * dpr)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

QColor hex_color_or_black(const QString& text) {
    return text.isEmpty() ? QColor(0, 0, 0) : hex_to_color(text.toStdString());
}

QColor with_alpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

}  // namespace

std::vector<QRectF> layout_bezels(const std::vector<LayoutMonitor>& monitors, QSize box) {
    std::vector<QRectF> bezels;
    if (monitors.empty()) return bezels;
    int min_x = monitors[0].rect.x(), min_y = monitors[0].rect.y();
    int max_x = min_x + monitors[0].rect.width(), max_y = min_y + monitors[0].rect.height();
    for (const auto& m : monitors) {
        min_x = std::min(min_x, m.rect.x());
        min_y = std::min(min_y, m.rect.y());
        max_x = std::max(max_x, m.rect.x() + m.rect.width());
        max_y = std::max(max_y, m.rect.y() + m.rect.height());
    }
    const double span_x = std::max(1, max_x - min_x);
    const double span_y = std::max(1, max_y - min_y);
    const double avail_w = box.width() - 2 * MARGIN;
    const double avail_h = box.height() - 2 * MARGIN - BAND;
    const double scale = std::max(0.0, std::min(avail_w / span_x, avail_h / span_y));
    const double off_x = MARGIN + (avail_w - span_x * scale) / 2;
    const double off_y = MARGIN + (avail_h - span_y * scale) / 2;
    for (const auto& m : monitors)
        bezels.emplace_back(off_x + (m.rect.x() - min_x) * scale, off_y + (m.rect.y() - min_y) * scale,
                            m.rect.width() * scale, m.rect.height() * scale);
    return bezels;
}

static QString shown_mode_name(const LayoutMonitor& m) {
    return m.mode_name.isEmpty() ? QString::fromStdString(mode_display_name(m.mode)) : m.mode_name;
}

QString describe_monitor_layout(const std::vector<LayoutMonitor>& monitors) {
    QStringList parts;
    parts << (monitors.size() == 1 ? QString("1 monitor") : QString("%1 monitors").arg(monitors.size()));
    for (const LayoutMonitor& m : monitors) {
        const QString name = QString("Display %1").arg(m.index + 1);
        if (m.primary)
            parts << name + " primary, not dimmed";
        else
            parts << QString("%1 %2 %3%").arg(name, shown_mode_name(m))
                         .arg(static_cast<int>(std::lround(m.opacity * 100)));
    }
    return parts.join("; ");
}

QImage make_monitor_layout_preview(const std::vector<LayoutMonitor>& monitors, QSize box,
                                   const QColor& accent, bool greyed, qreal dpr,
                                   const QColor& caption) {
    QImage image = layer_like(box, dpr);
    if (monitors.empty() || box.isEmpty()) return image;
    const auto bezels = layout_bezels(monitors, box);
    auto role_color = [&](const LayoutMonitor& m) { return m.primary ? accent : OVERLAY_GREEN; };

    // Glow and shadow, each a blurred layer under the displays.
    QImage glow = layer_like(box, dpr);
    QImage shadow = layer_like(box, dpr);
    {
        QPainter g(&glow);
        QPainter s(&shadow);
        g.setRenderHint(QPainter::Antialiasing);
        s.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        s.setPen(Qt::NoPen);
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            g.setBrush(with_alpha(role_color(monitors[i]), 100));
            g.drawRoundedRect(bezels[i].adjusted(-10, -10, 10, 10), 18, 18);
            s.setBrush(QColor(0, 0, 0, 130));
            s.drawRoundedRect(bezels[i].translated(5, 8), 14, 14);
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPointF(0, 0), blurred(glow, 14 * dpr / 3 * 2));
    p.drawImage(QPointF(0, 0), blurred(shadow, 8 * dpr / 3 * 2));

    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const LayoutMonitor& m = monitors[i];
        const QRectF bezel = bezels[i];
        const QColor role = role_color(m);
        // Bezel.
        p.setPen(QPen(with_alpha(role, 220), 2.4));
        p.setBrush(BEZEL);
        p.drawRoundedRect(bezel, 11, 11);
        // Screen and what it shows.
        const double inset = std::max(6.0, 0.05 * bezel.height());
        const QRectF screen(QPointF(bezel.left() + inset, bezel.top() + inset),
                            QPointF(std::max(bezel.left() + inset + 1, bezel.right() - inset),
                                    std::max(bezel.top() + inset + 1, bezel.bottom() - 1.15 * inset)));
        QPainterPath rounded;
        rounded.addRoundedRect(screen, 6, 6);
        p.save();
        p.setClipPath(rounded);
        const QSize pixels(std::max(1, static_cast<int>(screen.width() * dpr)),
                           std::max(1, static_cast<int>(screen.height() * dpr)));
        if (m.primary || m.mode == "solid_black" || m.mode == DEFAULT_MODE) {
            p.fillRect(screen, BLANK_SCREEN);
        } else if (m.mode == "static_color") {
            p.fillRect(screen, hex_color_or_black(m.static_color));
        } else if (m.mode == "custom_image") {
            const QImage picture =
                m.image_path.isEmpty() ? QImage()
                                       : make_image_thumbnail(m.image_path, pixels.width(), pixels.height(), 0);
            if (picture.isNull())
                p.fillRect(screen, MISSING_IMAGE);
            else
                p.drawImage(screen, picture);
        } else {
            p.drawImage(screen, effect_thumbnail(m.mode, pixels));
        }
        // Glass reflection: two faint white bands.
        const double sw = screen.width(), sh = screen.height();
        const QPointF o = screen.topLeft();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 26));
        p.drawPolygon(QPolygonF({o, o + QPointF(0.5 * sw, 0), o + QPointF(0.175 * sw, sh),
                                 o + QPointF(-0.2 * sw, sh)}));
        p.setBrush(QColor(255, 255, 255, 16));
        p.drawPolygon(QPolygonF({o + QPointF(0.55 * sw, 0), o + QPointF(0.75 * sw, 0),
                                 o + QPointF(0.5 * sw, sh), o + QPointF(0.32 * sw, sh)}));
        p.restore();

        // Role pill.
        const QString role_text = m.primary ? "PRIMARY" : "OVERLAY";
        const QFont pill_font = ui_bold_font_px(10);
        const QRectF ink = QFontMetricsF(pill_font).tightBoundingRect(role_text);
        const QRectF pill(bezel.left() + 8, bezel.top() + 8, ink.width() + 16, ink.height() + 8);
        p.setPen(QPen(role, 1.4));
        p.setBrush(QColor(10, 11, 16, 210));
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p.setFont(pill_font);
        p.setPen(role);
        p.drawText(QPointF(pill.center().x() - ink.width() / 2 - ink.left(),
                           pill.center().y() - ink.height() / 2 - ink.top()),
                   role_text);
        // Power light.
        p.setPen(Qt::NoPen);
        p.setBrush(role);
        p.drawEllipse(QPointF(bezel.center().x(), bezel.bottom() - 0.5 * inset), 1.6, 1.6);
        // Stand: neck and base.
        const double cx = bezel.center().x();
        const double sw2 = std::min(0.16 * bezel.width(), 22.0);
        p.setBrush(BEZEL);
        p.drawRect(QRectF(cx - 0.18 * sw2, bezel.bottom(), 0.36 * sw2, 10));
        const double base_top = bezel.bottom() + 10;
        p.drawRoundedRect(QRectF(cx - sw2, base_top, 2 * sw2, 5), 3, 3);
        // Caption, when it fits.
        const QString title = QString("Display %1  \u00b7  %2x%3")
                                  .arg(m.index + 1)
                                  .arg(m.rect.width())
                                  .arg(m.rect.height());
        const QFont title_font = ui_bold_font_px(13);
        const double title_w = QFontMetricsF(title_font).tightBoundingRect(title).width();
        if (title_w < 2.4 * bezel.width()) {
            const QString label =
                m.primary ? "Not dimmed" : shown_mode_name(m);
            p.setFont(title_font);
            p.setPen(caption);
            const QRectF title_box(cx - 200, base_top + 14 - 9, 400, 18);
            p.drawText(title_box, Qt::AlignCenter, title);
            p.setFont(ui_bold_font_px(10));
            p.setPen(role);
            p.drawText(title_box.translated(0, 15), Qt::AlignCenter, label);
        }
    }
    p.end();

    if (greyed) {
        // Luma with the BT.601 weights, alpha kept.
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = line[x];
                const int luma =
                    static_cast<int>(0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c));
                line[x] = qRgba(luma, luma, luma, qAlpha(c));
            }
        }
    }
    return image;
}

}  // namespace orbalune::ui
