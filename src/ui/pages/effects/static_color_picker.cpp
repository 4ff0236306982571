#include "ui/pages/effects/static_color_picker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

#include "ui/kit/card.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/glossy_button.h"
#include "ui/kit/picture.h"
#include "ui/screens.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {

StaticColorPicker::StaticColorPicker(PageContext context, const QColor& start, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      context_(context),
      staged_(start) {
    const Palette& pal = context_.look.palette;
    setObjectName("static_color_picker");
    setWindowTitle("Static Color");
    setAccessibleName("Static Color");
    setFixedSize(WIDTH, HEIGHT);
    setAutoFillBackground(true);
    QPalette outline = palette();
    outline.setColor(QPalette::Window, pal[Role::border]);
    setPalette(outline);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    auto* frame = new Card(pal[Role::content_bg], pal[Role::content_bg], 14, this);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(29, 16, 29, 18);
    column->setSpacing(0);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(make_label("Static Color", pal[Role::text], 16, true));
    header->addStretch(1);
    FlatStyle close_style{Qt::transparent, pal[Role::danger], pal[Role::text3], Qt::transparent, 0,
                          15, ui_font(13, true), Qt::AlignCenter, 0};
    close_button = new FlatButton("\u2715", close_style);
    close_button->set_hover_text(QColor("#ffffff"));
    close_button->setFixedSize(30, 30);
    close_button->setAccessibleName("Close");
    connect(close_button, &FlatButton::clicked, this, [this] { emit close_requested(); });
    header->addWidget(close_button);
    column->addLayout(header);
    column->addSpacing(2);
    column->addWidget(
        make_text("A single flat color, dimmed over your other displays.", pal[Role::text3], 11, 320));
    column->addSpacing(12);

    const QColor rim = pal[Role::card_border];
    swatch = new Picture(QSize(320, 120), [this, rim](QPainter& p, QSize s) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(rim, 2));
        p.setBrush(staged_);
        p.drawRoundedRect(QRectF(1, 1, s.width() - 2, s.height() - 2), 12, 12);
    });
    swatch->setAccessibleName("Color preview");
    column->addWidget(swatch, 0, Qt::AlignHCenter);
    column->addSpacing(14);

    pick_button = new GlossyButton("Pick Color", QColor(140, 142, 155), 180, 42);
    connect(pick_button, &GlossyButton::activated, this, &StaticColorPicker::_pick_color);
    column->addWidget(pick_button, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    use_button = new GlossyButton("Use This Color", context_.look.accent_rgb, 220, 44);
    connect(use_button, &GlossyButton::activated, this, [this] { emit use_requested(staged_); });
    column->addWidget(use_button, 0, Qt::AlignHCenter);
    column->addStretch(1);

    if (QWidget* top = owner ? owner->window() : nullptr) {
        move(centred_in_work_area(top->frameGeometry(), QSize(WIDTH, HEIGHT)));
    }
}

void StaticColorPicker::_pick_color() {
    const auto chosen = context_.dialogs.choose_color(this, "Choose color", staged_);
    if (!chosen || !chosen->isValid()) return;
    staged_ = *chosen;
    swatch->update();
}

void StaticColorPicker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit close_requested();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace orbalune::ui
