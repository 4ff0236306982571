#include "ui/kit/card.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

#include "ui/theme/fonts.h"

namespace orbalune::ui {

Card::Card(const QColor& fill, const QColor& border, double radius, QWidget* parent)
    : QFrame(parent), fill_(fill), border_(border), radius_(radius) {}

void Card::set_fill(const QColor& fill) {
    fill_ = fill;
    update();
}

void Card::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border_.alpha() > 0 ? QPen(border_, 1) : QPen(Qt::NoPen));
    p.setBrush(fill_);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}

Card* make_card(const Palette& palette, int pad_x, int pad_y, QWidget* parent) {
    auto* card = new Card(palette[Role::card], palette[Role::card_border], 16, parent);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(pad_x, pad_y, pad_x, pad_y);
    layout->setSpacing(0);
    return card;
}

QLabel* make_label(const QString& text, const QColor& color, double pixel_size, bool bold,
                   QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(ui_font(pixel_size, bold));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setTextFormat(Qt::PlainText);
    return label;
}

namespace {

// A wrapping label no wider than its wrap width: layouts ask its height for
// the width it will really have, not for the (wider) room they offer.
class WrappedLabel : public QLabel {
public:
    WrappedLabel(const QString& text, int wrap, QWidget* parent) : QLabel(text, parent), wrap_(wrap) {}
    int heightForWidth(int width) const override {
        return QLabel::heightForWidth(std::min(width, wrap_));
    }

private:
    int wrap_;
};

}  // namespace

QLabel* make_text(const QString& text, const QColor& color, double pixel_size, int wrap,
                  QWidget* parent) {
    QLabel* label = new WrappedLabel(text, wrap, parent);
    label->setFont(ui_font(pixel_size));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMaximumWidth(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QFrame* make_line(const QColor& color, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, color);
    line->setPalette(pal);
    return line;
}

QWidget* make_hero_banner(const Palette& palette, const QString& title, const QString& subtitle,
                          QWidget* parent) {
    auto* banner = new QWidget(parent);
    auto* layout = new QVBoxLayout(banner);
    layout->setContentsMargins(30, 26, 30, 6);
    layout->setSpacing(4);
    QLabel* heading = make_label(title, palette[Role::text], 26, true, banner);
    heading->setObjectName("hero_title");
    heading->setAccessibleName(title);
    layout->addWidget(heading);
    QLabel* sub = make_label(subtitle, palette[Role::text2], 13, false, banner);
    sub->setObjectName("hero_subtitle");
    layout->addWidget(sub);
    return banner;
}

QLineEdit* make_entry(const Palette& palette, const QString& placeholder, int width, int height,
                      double pixel_size, QWidget* parent) {
    auto* entry = new QLineEdit(parent);
    entry->setPlaceholderText(placeholder);
    entry->setFixedSize(width, height);
    entry->setFont(ui_font(pixel_size));
    entry->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 8px;"
                       " color: %3; padding: 0 8px; }"
                       "QLineEdit:focus { border: 1px solid %4; }"
                       "QLineEdit[refused=\"true\"] { border: 2px solid %5; }")
            .arg(palette[Role::input].name(), palette[Role::border].name(), palette[Role::text].name(),
                 palette[Role::accent].name(), palette[Role::warning].name()));
    QPalette colors = entry->palette();
    colors.setColor(QPalette::PlaceholderText, palette[Role::text3]);
    entry->setPalette(colors);
    QObject::connect(entry, &QLineEdit::textEdited, entry, [entry] {
        if (entry->property("refused").toBool()) set_refused(entry, {});
    });
    return entry;
}

void set_refused(QLineEdit* entry, const QString& why) {
    entry->setProperty("refused", !why.isEmpty());
    entry->setToolTip(why);
    entry->setAccessibleDescription(why);
    // The style sheet reads the property only when the entry is polished again.
    entry->style()->unpolish(entry);
    entry->style()->polish(entry);
    entry->update();
    // Said where the user looks, not only on hover.
    if (!why.isEmpty() && entry->isVisible())
        QToolTip::showText(entry->mapToGlobal(QPoint(0, entry->height())), why, entry);
}

QLabel* make_heading(const Palette& palette, const QString& text, QWidget* parent) {
    // The page column's spacing gives the room above and below.
    return make_label(text, palette[Role::text3], 10, true, parent);
}

}  // namespace orbalune::ui
