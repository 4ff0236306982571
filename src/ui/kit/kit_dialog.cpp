#include "ui/kit/kit_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/kit/card.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/glossy_button.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {

KitDialog::KitDialog(const Look& look, Kind kind, const QString& title, const QString& text,
                     const QString& accept_label, const QString& initial, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), look_(look), kind_(kind) {
    const Palette& pal = look.palette;
    setObjectName("kit_dialog");
    setWindowTitle(title);
    setAccessibleName(title);
    setAccessibleDescription(text);
    setFixedWidth(WIDTH);
    // Modal to the window that opened it, not to the whole application (the
    // tray menu and the overlays stay usable).
    setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(0);
    title_ = make_label(title, pal[Role::text], 15, true, this);
    title_->setObjectName("dialog_title");
    column->addWidget(title_);
    column->addSpacing(10);
    text_ = make_text(text, pal[Role::text2], 12, WIDTH - 48, this);
    text_->setObjectName("dialog_text");
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(text_);

    if (kind == Kind::ask_text) {
        column->addSpacing(12);
        entry_ = make_entry(pal, QString(), WIDTH - 48, 34, 12, this);
        entry_->setObjectName("dialog_entry");
        entry_->setText(initial);
        entry_->selectAll();
        entry_->setAccessibleName(text.trimmed());
        column->addWidget(entry_);
        text_->setBuddy(entry_);
    }

    column->addSpacing(20);
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch(1);
    if (kind != Kind::message) {
        FlatStyle style{pal[Role::card_hover], pal[Role::sidebar_hover], pal[Role::text], pal[Role::border],
                        1, 18, ui_font(12, true), Qt::AlignCenter, 16};
        cancel_ = new FlatButton("Cancel", style, this);
        cancel_->setObjectName("dialog_cancel");
        cancel_->setFixedSize(110, 36);
        connect(cancel_, &QAbstractButton::clicked, this, &QDialog::reject);
        buttons->addWidget(cancel_);
    }
    const QString accept_text = accept_label.isEmpty() ? QString("OK") : accept_label;
    accept_ = new GlossyButton(accept_text, look.accent_rgb, std::max(110, 24 + 9 * static_cast<int>(accept_text.size())),
                               36, 12, this);
    accept_->setObjectName("dialog_accept");
    connect(accept_, &GlossyButton::activated, this, &QDialog::accept);
    buttons->addWidget(accept_);
    column->addLayout(buttons);

    // Tab runs as the eye reads: the entry, then the buttons left to right.
    QWidget* previous = entry_;
    for (QWidget* next : {static_cast<QWidget*>(cancel_), static_cast<QWidget*>(accept_)}) {
        if (next == nullptr) continue;
        if (previous != nullptr) setTabOrder(previous, next);
        previous = next;
    }
    if (entry_ != nullptr)
        entry_->setFocus(Qt::OtherFocusReason);
    else
        accept_->setFocus(Qt::OtherFocusReason);
    adjustSize();
}

QString KitDialog::entered_text() const { return entry_ != nullptr ? entry_->text() : QString(); }

bool KitDialog::ask() { return exec() == QDialog::Accepted; }

void KitDialog::paintEvent(QPaintEvent*) {
    // A plain rectangle with a 1-pixel frame, as the settings window itself:
    // nothing outside the shape when no compositor draws translucency.
    QPainter p(this);
    p.fillRect(rect(), look_[Role::border]);
    p.fillRect(rect().adjusted(1, 1, -1, -1), look_[Role::content_bg]);
}

void KitDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Reaches here from the entry and the dialog; a focused button
            // has already acted on it.
            accept();
            return;
        case Qt::Key_Escape: reject(); return;
        default: QDialog::keyPressEvent(event);
    }
}

void KitDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centre_on_parent();
}

void KitDialog::centre_on_parent() {
    adjustSize();
    QRect area;
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr; owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
}

}  // namespace orbalune::ui
