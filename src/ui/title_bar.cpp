#include "ui/title_bar.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "config/settings_constants.h"
#include "effects/shader_lookup.h"
#include "ui/kit/card.h"
#include "ui/kit/drawing.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/picture.h"
#include "ui/theme/fonts.h"
#include "ui/qt_path.h"

namespace orbalune::ui {
namespace {

// The version badge: the version text in a small rounded frame.
QWidget* version_badge(const Palette& pal) {
    auto* badge = new Card(pal[Role::card], Qt::transparent, 8);
    auto* layout = new QHBoxLayout(badge);
    layout->setContentsMargins(4, 2, 4, 2);
    QLabel* text = make_label(QString(" v%1 ").arg(QString::fromUtf8(APP_VERSION.data(),
                                                                     static_cast<int>(APP_VERSION.size()))),
                              pal[Role::text3], 10);
    layout->addWidget(text);
    badge->setAccessibleName(text->text().trimmed());
    return badge;
}

}  // namespace

TitleBar::TitleBar(const Look& look, QWidget* parent)
    : QWidget(parent), fill_(look[Role::titlebar]), line_(look[Role::border]) {
    const Palette& pal = look.palette;
    setFixedHeight(HEIGHT + 1);
    setObjectName("title_bar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 0, 6, 1);
    row->setSpacing(0);

    const QString logo_path =
        qstring_from_path(resource_dir() / "img" / "orbalune_icon.png");
    const QImage logo = make_logo_image(logo_path, 22, 2.0);
    QWidget* logo_widget = logo.isNull() ? static_cast<QWidget*>(make_nav_icon("effects", 22, look.accent_rgb))
                                         : make_image_picture(logo, QSize(22, 22));
    logo_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    logo_widget->setObjectName(logo.isNull() ? "logo_fallback" : "logo");
    row->addWidget(logo_widget);
    row->addSpacing(12);
    QLabel* title = make_label("Orbalune", pal[Role::text], 14, true);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title);
    row->addSpacing(10);
    QWidget* badge = version_badge(pal);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(badge);
    row->addStretch(1);

    auto text_button = [&](const QString& text, const QString& name, const QColor& hover) {
        FlatStyle style{Qt::transparent, hover, pal[Role::text3], Qt::transparent, 0, 8,
                        ui_font(13), Qt::AlignCenter, 0};
        auto* button = new FlatButton(text, style, this);
        button->setFixedSize(44, 32);
        button->setAccessibleName(name);
        button->setFocusPolicy(Qt::TabFocus);
        return button;
    };
    const std::string mode = look.ui_mode;
    mode_button = text_button("", mode == "light" ? "Switch to dark mode" : "Switch to light mode",
                              pal[Role::sidebar_hover]);
    const QColor icon_color = pal[Role::text3];
    mode_button->set_icon_painter([mode, icon_color](QPainter& p, QRectF box) {
        p.save();
        p.translate(box.center() - QPointF(9, 9));
        paint_mode_icon(p, mode, 18, icon_color);
        p.restore();
    });
    row->addWidget(mode_button);
    row->addSpacing(6);
    minimize_button = text_button("\u2500", "Minimize", pal[Role::sidebar_hover]);
    row->addSpacing(2);
    row->addWidget(minimize_button);
    maximize_button = text_button("\u25a1", "Maximize", pal[Role::sidebar_hover]);
    row->addSpacing(4);
    row->addWidget(maximize_button);
    close_button = text_button("\u2715", "Close", QColor("#c42b1c"));
    row->addSpacing(4);
    row->addWidget(close_button);

    connect(mode_button, &FlatButton::clicked, this, &TitleBar::mode_clicked);
    connect(minimize_button, &FlatButton::clicked, this, &TitleBar::minimize_clicked);
    connect(maximize_button, &FlatButton::clicked, this, &TitleBar::maximize_clicked);
    connect(close_button, &FlatButton::clicked, this, &TitleBar::close_clicked);
}

void TitleBar::set_maximized(bool maximized) {
    maximize_button->setText(maximized ? "\u25a3" : "\u25a1");
    maximize_button->setAccessibleName(maximized ? "Restore" : "Maximize");
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), HEIGHT), fill_);
    p.fillRect(QRect(0, HEIGHT, width(), 1), line_);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    drag_offset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    dragging_ = true;
    system_move_asked_ = false;
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    if (can_move && !can_move()) return;
    // The grabbed point goes under the pointer first: the window manager
    // keeps the offset it finds when it takes over.
    window()->move(event->globalPosition().toPoint() - drag_offset_);
    // Then the window manager is asked to move it (Windows: Aero Snap,
    // moves across monitors of different scaling; X11: _NET_WM_MOVERESIZE,
    // with the manager's edge snapping and tiling). It is asked at the first motion, not at the press, so
    // that clicks and double clicks stay ours.
    // A manager that took over holds the pointer, so no further motion
    // arrives here; one that ignored the request leaves the motions to the
    // lines above, and the drag still works.
    QWindow* native = window()->windowHandle();
    if (!system_move_asked_ && native != nullptr) system_move_asked_ = native->startSystemMove();
}
void TitleBar::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit maximize_clicked();
}

}  // namespace orbalune::ui
