#include "ui/preview/preview_surface.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace orbalune::ui {

PreviewSurface::PreviewSurface(QSize size, QWidget* parent)
    : QWidget(parent), manager_(size.width(), size.height()) {
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(&manager_, &PreviewManager::frame_ready, this, qOverload<>(&QWidget::update));
    manager_.set_host_visible(false);
}

PreviewSurface::~PreviewSurface() {
    manager_.stop();
}

bool PreviewSurface::on_screen() const {
    const QWidget* top = window();
    return isVisible() && top->isVisible() && !top->isMinimized() && !visibleRegion().isEmpty();
}

void PreviewSurface::paintEvent(QPaintEvent*) {
    const int alpha = manager_.fade_alpha();
    if (alpha <= 0) return;
    const QImage picture = manager_.frame();
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.setOpacity(alpha / 255.0);
    painter.drawImage(rect(), picture);
}

void PreviewSurface::showEvent(QShowEvent*) {
    watch_ancestors();
    schedule_check();
}

void PreviewSurface::hideEvent(QHideEvent*) {
    check_visibility();
}

void PreviewSurface::moveEvent(QMoveEvent*) {
    schedule_check();
}

bool PreviewSurface::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::ParentChange:
            schedule_check();
            break;
        default:
            break;
    }
    return false;
}

// Scrolling moves an ancestor (the scroll area's content), not this widget,
// and a page switch hides an ancestor: every ancestor is watched.
void PreviewSurface::watch_ancestors() {
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
}

void PreviewSurface::schedule_check() {
    if (check_pending_) return;
    check_pending_ = true;
    QTimer::singleShot(0, this, [this] {
        check_pending_ = false;
        watch_ancestors();
        check_visibility();
    });
}

void PreviewSurface::check_visibility() {
    manager_.set_host_visible(on_screen());
}

}  // namespace orbalune::ui
