#include "ui/pages/effects/effect_card.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

#include "ui/kit/drawing.h"
#include "ui/kit/glossy_badge.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {
namespace {

constexpr int NAME_PX = 12;
constexpr int NAME_LINE = 18;

}  // namespace

EffectCard::EffectCard(std::string mode_id, const QString& name, const QImage& thumbnail,
                       bool selected, const Palette& palette, QWidget* parent)
    : QAbstractButton(parent),
      mode_id_(std::move(mode_id)),
      thumbnail_(thumbnail),
      selected_(selected),
      palette_(palette) {
    setText(name);
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    if (selected_) {
        badge_ = new GlossyBadge("\u2713 ACTIVE", palette_[Role::success], 82, 22, 9, this);
        badge_->setAccessibleName("Active");
    }
}

QSize EffectCard::sizeHint() const {
    return QSize(10 + THUMB_W + 10, 10 + THUMB_H + 8 + NAME_LINE + 12);
}

QRect EffectCard::thumbnail_rect() const {
    // Centred across a wide cell; in a narrow one, scaled down to fit.
    const int w = std::min(THUMB_W, width() - 20);
    const int h = THUMB_H * w / THUMB_W;
    return QRect((width() - w) / 2, 10 + (THUMB_H - h) / 2, w, h);
}

void EffectCard::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    if (badge_) {
        const QRect thumb = thumbnail_rect();
        badge_->move(thumb.right() + 1 - 2 - badge_->width(), thumb.top() + 2);
    }
}

void EffectCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double line = selected_ ? 3 : 1;
    const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    p.setPen(QPen(selected_ ? palette_[Role::success] : palette_[Role::card_border], line));
    p.setBrush(selected_ ? palette_[Role::card_active] : palette_[Role::card]);
    p.drawRoundedRect(box, 14, 14);
    if (keyboard_focus(this)) {
        QColor ring = palette_[Role::text];
        ring.setAlpha(150);
        p.setPen(QPen(ring, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(4, 4, -4, -4), 11, 11);
    }
    p.drawImage(thumbnail_rect(), thumbnail_);
    p.setFont(ui_font(NAME_PX, true));
    p.setPen(selected_ ? palette_[Role::success] : palette_[Role::text]);
    // The name starts under the thumbnail's left edge.
    const int left = std::max(12, thumbnail_rect().x());
    const QRect name_box(left, height() - 12 - NAME_LINE, width() - 2 * left, NAME_LINE);
    p.drawText(name_box, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(text(), Qt::ElideRight, name_box.width()));
}

void EffectCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace orbalune::ui
