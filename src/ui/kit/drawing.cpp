#include "ui/kit/drawing.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainterPath>
#include <QPolygonF>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/compositing.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {
namespace {

QPainterPath pill_path(QSizeF size) {
    QPainterPath path;
    const double radius = std::floor(size.height() / 2.0);
    path.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    return path;
}

QColor with_alpha(const QColor& color, int alpha) {
    QColor c = color;
    c.setAlpha(alpha);
    return c;
}

void fill_disc(QPainter& p, QPointF centre, double radius, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(centre, radius, radius);
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& color, double width) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(a, b);
}

void circle_outline(QPainter& p, QPointF centre, double radius, const QColor& color, double width) {
    p.setPen(QPen(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius - width / 2, radius - width / 2);
}

}  // namespace

namespace {

// Qt marks a window when focus moves by Tab but never unmarks it: a click
// after keyboard use would keep the ring. A press of the pointer unmarks the
// window, so a ring shows only while the keyboard is the way in.
class PointerClearsKeyboardFocus : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            if (auto* widget = qobject_cast<QWidget*>(watched);
                widget != nullptr && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
                widget->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
                if (QWidget* focus = QApplication::focusWidget()) focus->update();
            }
        }
        return false;
    }
};

}  // namespace

bool keyboard_focus(const QWidget* widget) {
    static PointerClearsKeyboardFocus* watcher = [] {
        auto* filter = new PointerClearsKeyboardFocus;
        filter->moveToThread(qApp->thread());
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
    (void)watcher;
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void prepare_rounded_popup(QWidget* popup) {
    popup->setAttribute(Qt::WA_TranslucentBackground, platform::desktop_composites());
}

double popup_radius(const QWidget* popup, double radius) {
    return popup->testAttribute(Qt::WA_TranslucentBackground) ? radius : 0.0;
}

void paint_pill_focus_ring(QPainter& p, const QRectF& box) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    const double r = box.height() / 2.0 - 2;
    p.drawRoundedRect(box.adjusted(2, 2, -2, -2), r, r);
    p.restore();
}

QColor lightened(const QColor& color, double intensity) {
    const double lighten = intensity <= 1.0 ? 0.0 : std::min(0.18, (intensity - 1.0) * 0.3);
    auto channel = [lighten](int v) {
        return std::min(255, static_cast<int>(std::floor(v + (255 - v) * lighten)));
    };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

double contrast_ratio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readable_fill(const QColor& fill, const QColor& text) {
    // Lighter text than fill only: the fill is darkened, keeping its hue and
    // saturation, one lightness step at a time.
    if (text.lightnessF() <= fill.lightnessF()) return fill;
    QColor darker = fill.toHsl();
    while (contrast_ratio(darker, text) < 4.5 && darker.lightness() > 0)
        darker.setHsl(darker.hslHue(), darker.hslSaturation(), std::max(0, darker.lightness() - 2));
    return darker.toRgb();
}

void paint_button(QPainter& p, QSizeF size, const QString& text, int font_px, const QColor& glow,
                  const QColor& text_color, double intensity, bool chevron) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The glow colour as the fill, darkened where the text would not be
    // readable on it; such a fill darkens a little more under the pointer.
    const QColor shown = lightened(glow, intensity);
    QColor fill = readable_fill(shown, text_color);
    if (fill != shown && intensity > 1.0) fill = fill.darker(112);
    p.fillPath(pill_path(size), fill);

    const double w = size.width();
    const double h = size.height();
    const QFont font = ui_bold_font_px(font_px);
    const QFontMetricsF metrics(font);
    // The ink box of the text, so that what is drawn is centred, not the
    // line box with its ascent and descent.
    const QRectF ink = text.isEmpty() ? QRectF() : metrics.tightBoundingRect(text);
    const double tw = ink.width();
    const double th = ink.height();
    const double chevron_w = chevron ? std::floor(0.22 * h * 3) / 3 : 0.0;
    const double gap = (!text.isEmpty() && chevron) ? std::floor(0.045 * w * 3) / 3 : 0.0;
    const double start_x = (w - (tw + gap + chevron_w)) / 2.0;
    if (!text.isEmpty()) {
        p.setFont(font);
        p.setPen(text_color);
        p.drawText(QPointF(start_x - ink.left(), (h - th) / 2.0 - ink.top()), text);
    }
    if (chevron) {
        const double s = 0.95 * chevron_w;
        const double cx = start_x + tw + gap + chevron_w / 2.0;
        const double cy = h / 2.0;
        const QPolygonF triangle({QPointF(cx - s / 2, cy - s / 5), QPointF(cx + s / 2, cy - s / 5),
                                  QPointF(cx, cy + s / 3)});
        p.setPen(Qt::NoPen);
        p.setBrush(text_color);
        p.drawPolygon(triangle);
    }
    p.restore();
}

void paint_switch(QPainter& p, QSizeF size, bool checked, const QColor& glow) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    p.fillPath(pill_path(size), checked ? glow : SWITCH_TRACK_OFF);
    const double d = std::floor(0.8 * h * 3) / 3;
    const double margin = std::floor((h * 3 - d * 3) / 2) / 3;
    const double kx = checked ? w - margin - d : margin;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(QRectF(QPointF(kx - 2.0 / 3, margin + 0.03 * h),
                         QPointF(kx + d + 2.0 / 3, margin + d + 0.06 * h)));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(kx, margin, d, d));
    p.restore();
}

void paint_progress_bar(QPainter& p, QSizeF size, double fraction, const QColor& glow,
                        const QColor& track) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath pill = pill_path(size);
    p.fillPath(pill, track);
    // The fill is measured at three times the size, as the look was designed:
    // two supersampled pixels or less show no fill at all.
    const double fill3 = std::floor(std::clamp(fraction, 0.0, 1.0) * size.width() * 3);
    if (fill3 > 2) {
        p.setClipPath(pill);
        p.fillRect(QRectF(0, 0, fill3 / 3.0, size.height()), glow);
    }
    p.restore();
}

void paint_glow_dot(QPainter& p, int size, const QColor& color, double intensity) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const int radius = std::max(static_cast<int>(std::floor(0.32 * size)), 1);
    const int alpha = std::max(60, static_cast<int>(std::floor(255 * intensity)));
    const double centre = std::floor(size / 2.0) + 0.5;
    fill_disc(p, QPointF(centre, centre), radius + 0.5, with_alpha(color, std::min(alpha, 255)));
    p.restore();
}

bool is_nav_icon_kind(std::string_view kind) {
    static constexpr std::array<std::string_view, 8> KINDS = {
        "dashboard", "effects", "schedule", "settings", "about", "performance", "create", "widget"};
    return std::find(KINDS.begin(), KINDS.end(), kind) != KINDS.end();
}

namespace {

void draw_nav_icon(QPainter& p, std::string_view kind, int size, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const double c = std::floor(s / 2) + 0.5;  // pixel centre
    const double r = std::floor(s / 2) - 1;
    auto a = [&color](int alpha) { return with_alpha(color, alpha); };
    p.setPen(Qt::NoPen);
    if (kind == "dashboard") {
        const double g = 2;
        const double t = std::floor((s - g) / 2);
        p.setBrush(a(220));
        for (auto [x, y] : {std::pair{0.0, 0.0}, {t + g, 0.0}, {0.0, t + g}, {t + g, t + g}})
            p.drawRoundedRect(QRectF(x, y, t + 1, t + 1), 3, 3);
    } else if (kind == "effects") {
        p.setBrush(a(220));
        p.drawPolygon(QPolygonF({QPointF(c, c - r), QPointF(c + r, c), QPointF(c, c + r),
                                 QPointF(c - r, c)}));
        const double q = std::floor(r / 3);
        // Shapes replace what is under them: the inner diamond is lighter.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setBrush(a(100));
        p.drawPolygon(QPolygonF({QPointF(c, c - q), QPointF(c + q, c), QPointF(c, c + q),
                                 QPointF(c - q, c)}));
    } else if (kind == "schedule") {
        circle_outline(p, QPointF(c, c), r + 0.5, a(220), 2);
        line(p, QPointF(c, c), QPointF(c, c - r + 3), a(220), 2);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        line(p, QPointF(c, c), QPointF(c + r - 4, c), a(180), 2);
        p.setPen(Qt::NoPen);
        p.setBrush(a(255));
        p.drawRect(QRectF(c - 1.5, c - 1.5, 3, 3));
    } else if (kind == "settings") {
        fill_disc(p, QPointF(c, c), 6.5, a(200));
        for (int i = 0; i < 8; ++i) {
            const double angle = i * M_PI / 4;
            fill_disc(p, QPointF(std::floor(c - 0.5 + 8 * std::cos(angle)) + 0.5,
                                 std::floor(c - 0.5 + 8 * std::sin(angle)) + 0.5),
                      2.5, a(200));
        }
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        fill_disc(p, QPointF(c, c), 3.5, Qt::transparent);
    } else if (kind == "about") {
        circle_outline(p, QPointF(c, c), r + 0.5, a(220), 2);
        p.setPen(Qt::NoPen);
        p.setBrush(a(240));
        p.drawRect(QRectF(c - 1.5, c - 0.5 - r + 3, 3, 3));
        line(p, QPointF(c, c - r + 8), QPointF(c, c + r - 3), a(220), 2);
    } else if (kind == "performance") {
        const double m = 0.12 * s;
        p.setBrush(a(230));
        p.drawPolygon(QPolygonF({QPointF(0.58 * s, m), QPointF(0.28 * s, 0.58 * s),
                                 QPointF(0.46 * s, 0.58 * s), QPointF(0.40 * s, s - m),
                                 QPointF(0.74 * s, 0.42 * s), QPointF(0.54 * s, 0.42 * s)}));
    } else if (kind == "create") {
        const int alphas[3] = {150, 185, 220};
        const double ys[3] = {0.28, 0.5, 0.72};
        for (int i = 0; i < 3; ++i) {
            const double cx = s / 2, cy = ys[i] * s, hw = 0.35 * s, hh = 0.16 * s;
            p.setPen(QPen(a(alphas[i]), 2));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(QPolygonF({QPointF(cx, cy - hh), QPointF(cx + hw, cy),
                                     QPointF(cx, cy + hh), QPointF(cx - hw, cy)}));
        }
    } else if (kind == "widget") {
        const double m = 0.16 * s;
        p.setPen(QPen(a(230), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(QPointF(m, m), QPointF(s - m, s - m)), 0.12 * s, 0.12 * s);
        p.setPen(Qt::NoPen);
        p.setBrush(a(220));
        const double heights[3] = {0.28, 0.48, 0.36};
        const double bottom = s - m - 0.14 * s;
        for (int i = 0; i < 3; ++i) {
            const double left = m + 0.16 * s + i * (0.1 * s + 0.08 * s);
            const double height = (s - 2 * m) * heights[i];
            p.drawRect(QRectF(left, bottom - height, 0.1 * s, height));
        }
    }
    p.restore();
}

void draw_mode_icon(QPainter& p, std::string_view ui_mode, int size, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double c = std::floor(size / 2.0) + 0.5;
    if (ui_mode == "light") {
        // A moon: the disc with a transparent ellipse cut out of it.
        const double r = std::floor(size / 2.0) - 2;
        fill_disc(p, QPointF(c, c), r + 0.5, with_alpha(color, 230));
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setBrush(Qt::transparent);
        p.drawEllipse(QRectF(QPointF(c - r + 4, c - r - 1), QPointF(c + r + 3, c + r - 1)));
    } else {
        const double r = std::floor(size / 2.0) - 3;
        fill_disc(p, QPointF(c, c), r + 0.5, with_alpha(color, 230));
        for (int i = 0; i < 8; ++i) {
            const double angle = i * M_PI / 4;
            const QPointF dir(std::cos(angle), std::sin(angle));
            line(p, QPointF(c, c) + dir * (r + 2), QPointF(c, c) + dir * (r + 5),
                 with_alpha(color, 220), 2);
        }
    }
    p.restore();
}

// Icons cut holes into their own shapes, so they are drawn on a transparent
// image of their own and then laid over whatever is beneath.
void paint_icon_image(QPainter& p, int size, const std::function<void(QPainter&)>& draw) {
    const qreal dpr = p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0;
    const QImage icon = render_image(QSizeF(size, size), dpr, draw);
    p.drawImage(QRectF(0, 0, size, size), icon);
}

}  // namespace

void paint_nav_icon(QPainter& p, std::string_view kind, int size, const QColor& color) {
    if (!is_nav_icon_kind(kind)) return;
    paint_icon_image(p, size, [&](QPainter& q) { draw_nav_icon(q, kind, size, color); });
}

void paint_mode_icon(QPainter& p, std::string_view ui_mode, int size, const QColor& color) {
    paint_icon_image(p, size, [&](QPainter& q) { draw_mode_icon(q, ui_mode, size, color); });
}

QImage render_image(QSizeF size, qreal dpr, const std::function<void(QPainter&)>& fn) {
    QImage image(static_cast<int>(std::ceil(size.width() * dpr)),
                 static_cast<int>(std::ceil(size.height() * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    fn(painter);
    painter.end();
    return image;
}

QRect centre_crop(QSize source, QSize target) {
    const int sw = source.width();
    const int sh = source.height();
    const double aspect = static_cast<double>(target.width()) / target.height();
    if (static_cast<double>(sw) / sh > aspect) {
        const int kept = static_cast<int>(std::floor(sh * aspect));
        return QRect((sw - kept) / 2, 0, kept, sh);
    }
    const int kept = static_cast<int>(std::floor(sw / aspect));
    return QRect(0, (sh - kept) / 2, sw, kept);
}

QImage read_bounded_image(const QString& path) {
    QImageReader reader(path);
    const QSize source_size = reader.size();
    if (source_size.isValid() &&
        static_cast<qint64>(source_size.width()) * source_size.height() > 100'000'000)
        return {};
    return reader.read();
}

QImage make_image_thumbnail(const QString& path, int w, int h, int radius, qreal dpr) {
    if (w <= 0 || h <= 0) return {};
    QImage source = read_bounded_image(path);
    if (source.isNull()) return {};
    source = source.convertToFormat(QImage::Format_RGB32);
    const QImage scaled =
        source.copy(centre_crop(source.size(), QSize(w, h))).scaled(static_cast<int>(std::round(w * dpr)),
                                 static_cast<int>(std::round(h * dpr)), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    return render_image(QSizeF(w, h), dpr, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(0, 0, w, h), radius, radius);
        p.setClipPath(rounded);
        p.drawImage(QRectF(0, 0, w, h), scaled);
    });
}

QImage make_logo_image(const QString& path, int size, qreal dpr) {
    if (size <= 0) return {};
    QImage source = read_bounded_image(path);
    if (source.isNull()) return {};
    // Premultiplied, so the transparent surround lends no colour to the edge.
    source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage scaled = source.copy(centre_crop(source.size(), QSize(size, size)))
                              .scaled(static_cast<int>(std::round(size * dpr)),
                                      static_cast<int>(std::round(size * dpr)),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return render_image(QSizeF(size, size), dpr, [&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, size, size), scaled);
    });
}

}  // namespace orbalune::ui
