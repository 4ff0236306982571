// Drawing routines of the window's controls. Each paints into a logical box
// with antialiasing; the controls call them from their paint events, and
// render_image() draws them into an image at a device pixel ratio.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <functional>
#include <string_view>

class QWidget;

namespace orbalune::ui {

// True while the widget has the focus and the focus came from the keyboard:
// focus rings show for keyboard users, not after every click.
bool keyboard_focus(const QWidget* widget);
// The dotted ring inside a pill-shaped control that has the keyboard focus.
void paint_pill_focus_ring(QPainter& painter, const QRectF& box);

// A popup window with a rounded outline: with a compositor its corners are
// transparent; without one (where they would come out black) it is a plain
// rectangle. Call before the popup is first shown, then paint its outline
// with popup_radius().
void prepare_rounded_popup(QWidget* popup);
double popup_radius(const QWidget* popup, double radius);

inline const QColor DEFAULT_GLOW(77, 184, 255);
inline const QColor DEFAULT_TRACK(230, 231, 235);
inline const QColor SWITCH_TRACK_OFF(98, 100, 110);

// The fill of a pill at an intensity: above 1.0 it lightens towards white by
// min(0.18, (intensity − 1) · 0.3).
QColor lightened(const QColor& color, double intensity);

// A pill (fully rounded) with centred text and an optional chevron.
void paint_button(QPainter& painter, QSizeF size, const QString& text, int font_px,
                  const QColor& glow, const QColor& text_color = Qt::white,
                  double intensity = 1.0, bool chevron = false);
// A switch: the track pill and its knob at the checked or unchecked end.
void paint_switch(QPainter& painter, QSizeF size, bool checked, const QColor& glow);
// A pill track with a square-ended fill from the left.
void paint_progress_bar(QPainter& painter, QSizeF size, double fraction, const QColor& glow,
                        const QColor& track = DEFAULT_TRACK);
// One disc, centred, radius max(⌊0.32·size⌋, 1), alpha max(60, ⌊255·intensity⌋).
void paint_glow_dot(QPainter& painter, int size, const QColor& color, double intensity = 1.0);
// A navigation icon: dashboard, effects, schedule, settings, about,
// performance, create, widget. Any other kind draws nothing.
void paint_nav_icon(QPainter& painter, std::string_view kind, int size, const QColor& color);
bool is_nav_icon_kind(std::string_view kind);
// The light/dark button's icon: a moon in light mode, a sun otherwise.
void paint_mode_icon(QPainter& painter, std::string_view ui_mode, int size, const QColor& color);

// A transparent image of a logical size at a device pixel ratio, painted by fn.
QImage render_image(QSizeF size, qreal dpr, const std::function<void(QPainter&)>& fn);

// The part of a source picture kept when it is cropped around its centre to
// the target's aspect (the full height of a relatively wider source, else
// the full width).
QRect centre_crop(QSize source, QSize target);

// The contrast ratio of two colours (1 to 21), as readability rules count it.
double contrast_ratio(const QColor& a, const QColor& b);
// `fill` darkened just enough that lighter `text` on it reaches 4.5:1.
QColor readable_fill(const QColor& fill, const QColor& text);

// The picture at `path`, or a null image when it is unreadable or far larger
// than any screen (refused rather than decoded).
QImage read_bounded_image(const QString& path);

// The picture at `path`, cropped around its centre to w:h, scaled to w × h
// (× dpr) and rounded at the corners; a null image when it cannot be read.
QImage make_image_thumbnail(const QString& path, int w, int h, int radius = 12, qreal dpr = 1.0);

// The logo artwork at `path` scaled to size × size (× dpr) with its own
// transparency kept, so it sits on any background; a null image when it
// cannot be read.
QImage make_logo_image(const QString& path, int size, qreal dpr = 1.0);

}  // namespace orbalune::ui
