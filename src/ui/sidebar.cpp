#include "ui/sidebar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/accessibility.h"
#include <QVBoxLayout>

#include "ui/kit/card.h"
#include "ui/kit/drawing.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/picture.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {

const std::vector<NavEntry> NAV_ENTRIES = {
    {"dashboard", "Dashboard", "dashboard", "Dashboard", "System overview and monitor control"},
    {"effects", "Effects", "effects", "Effects", "Choose your overlay visual effect"},
    {"schedule", "Schedule", "schedule", "Schedule", "Automate your dimming experience"},
    {"performance", "Performance", "performance", "Performance", "Tune GPU usage to your hardware"},
    {"system_widget", "System Widget", "widget", "System Widget",
     "A lightweight always-on-top HUD -- CPU, GPU, RAM, network, FPS"},
    {"settings", "Settings", "settings", "Settings", "Customize appearance and behavior"},
    {"about", "About", "about", "About", "Everything about Orbalune"},
};

NavItem::NavItem(const Look& look, std::string icon_kind, const QString& label,
                 std::string page_key, QWidget* parent)
    : QAbstractButton(parent),
      look_(look),
      icon_kind_(std::move(icon_kind)),
      page_key_(std::move(page_key)) {
    install_kit_accessibility();
    setText(label);
    setAccessibleName(label);
    setFixedHeight(46);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCheckable(true);
}

void NavItem::set_current(bool current) {
    current_ = current;
    setChecked(current);
    update();
}

void NavItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hover = underMouse() && !current_;
    QColor fill = Qt::transparent;
    if (current_)
        fill = look_[Role::sidebar_active];
    else if (hover)
        fill = look_[Role::sidebar_hover];
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 10, 10);
    if (current_) {
        p.setBrush(look_[Role::accent]);
        p.drawRoundedRect(QRectF(0, 0, 3, height()), 2, 2);
    }
    if (keyboard_focus(this)) {
        p.setPen(QPen(look_[Role::accent], 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
    }
    // Marker bar 3, then 14 before the icon and 12 after it.
    const int icon_x = 3 + 14;
    p.save();
    p.translate(icon_x, (height() - 20) / 2);
    paint_nav_icon(p, icon_kind_, 20, current_ ? look_.accent_rgb : look_[Role::text_sidebar]);
    p.restore();
    p.setFont(ui_font(13));
    QColor text_color = look_[Role::text_sidebar];
    if (current_)
        text_color = look_[Role::text];
    else if (hover)
        text_color = look_[Role::text_sidebar_hover];
    p.setPen(text_color);
    p.drawText(QRect(icon_x + 20 + 12, 0, width() - icon_x - 32, height()),
               Qt::AlignVCenter | Qt::AlignLeft, text());
}

void NavItem::mousePressEvent(QMouseEvent* event) {
    // The page switches on the press, like the other drawn controls.
    if (event->button() != Qt::LeftButton) return;
    click();
}

bool NavItem::event(QEvent* event) {
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
    return QAbstractButton::event(event);
}

Sidebar::Sidebar(const Look& look, QWidget* parent)
    : QWidget(parent), fill_(look[Role::sidebar]), line_(look[Role::border]) {
    const Palette& pal = look.palette;
    setFixedWidth(WIDTH + 1);
    setObjectName("sidebar");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 1, 0);
    column->setSpacing(0);

    // Brand block.
    auto* brand = new QHBoxLayout();
    brand->setContentsMargins(24, 24, 24, 6);
    brand->setSpacing(0);
    brand->addWidget(make_glow_dot(40, look.accent_rgb, 0.6));
    brand->addSpacing(10);
    auto* names = new QVBoxLayout();
    names->setSpacing(3);
    names->addStretch(1);
    names->addWidget(make_label("Orbalune", pal[Role::text], 15, true));
    names->addWidget(make_label("Premium ambient display", pal[Role::text3], 11));
    names->addStretch(1);
    brand->addLayout(names);
    brand->addStretch(1);
    column->addLayout(brand);

    auto* divider_row = new QHBoxLayout();
    divider_row->setContentsMargins(20, 18, 20, 14);
    divider_row->addWidget(make_line(pal[Role::divider]));
    column->addLayout(divider_row);
    QLabel* heading = make_label("  NAVIGATION", pal[Role::text3], 9, true);
    heading->setContentsMargins(22, 0, 0, 8);
    column->addWidget(heading);

    for (const auto& entry : NAV_ENTRIES) {
        auto* item = new NavItem(look, entry.icon_kind, entry.label, entry.page_key, this);
        auto* holder = new QHBoxLayout();
        holder->setContentsMargins(12, 2, 12, 2);
        holder->addWidget(item);
        column->addLayout(holder);
        nav_items[entry.page_key] = item;
        connect(item, &NavItem::clicked, this, [this, key = entry.page_key] { emit page_chosen(key); });
    }
    column->addStretch(1);

    auto* bottom_line = new QHBoxLayout();
    bottom_line->setContentsMargins(20, 0, 20, 14);
    bottom_line->addWidget(make_line(pal[Role::divider]));
    column->addLayout(bottom_line);
    FlatStyle style{Qt::transparent, pal[Role::sidebar_hover], pal[Role::text_sidebar],
                    pal[Role::border], 1, 21, ui_font(12, true), Qt::AlignLeft, 12};
    minimize_button = new FlatButton("  Minimize to Tray", style, this);
    minimize_button->setFixedHeight(42);
    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(14, 0, 14, 18);
    bottom->addWidget(minimize_button);
    column->addLayout(bottom);
    connect(minimize_button, &FlatButton::clicked, this, &Sidebar::minimize_clicked);
}

void Sidebar::mark_current(const std::string& page_key) {
    for (auto& [key, item] : nav_items) item->set_current(key == page_key);
}

void Sidebar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(0, 0, WIDTH, height()), fill_);
    p.fillRect(QRect(WIDTH, 0, 1, height()), line_);
}

}  // namespace orbalune::ui
