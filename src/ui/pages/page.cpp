#include "ui/pages/page.h"

#include <QEvent>

#include "ui/kit/card.h"
#include "ui/kit/scroll_style.h"

namespace orbalune::ui {

Page::Page(PageContext context, std::string key, const QString& title, const QString& subtitle,
           QWidget* parent)
    : QScrollArea(parent), context_(context), key_(std::move(key)) {
    setObjectName(QString::fromStdString("page_" + key_));
    setAccessibleName(title);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(scroll_style_sheet(palette(), palette()[Role::content_bg]));
    refresh_hover_on_scroll(this);
    auto* inner = new QWidget(this);
    inner->setAutoFillBackground(true);
    QPalette bg = inner->palette();
    bg.setColor(QPalette::Window, palette()[Role::content_bg]);
    inner->setPalette(bg);
    auto* outer = new QVBoxLayout(inner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(make_hero_banner(palette(), title, subtitle, inner));
    auto* column = new QWidget(inner);
    body_ = new QVBoxLayout(column);
    body_->setContentsMargins(28, 20, 28, 20);
    body_->setSpacing(16);
    outer->addWidget(column);
    outer->addStretch(1);
    setWidget(inner);
}

bool Page::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize && widget() != nullptr) {
        const int room = viewport()->width();
        widget()->setMaximumWidth(room);
        if (widget()->width() > room) widget()->resize(room, widget()->height());
    }
    return QScrollArea::viewportEvent(event);
}

}  // namespace orbalune::ui
