#include "ui/preview/hover_preview.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace orbalune::ui {

QPoint hover_preview_position(const QRect& button, const QRect& screen) {
    int x = button.x() + button.width() + 10;
    // Level with the button's bottom, reaching up: what lies under the
    // button (the category chips) stays in view. Not above the screen.
    const int y = std::max(button.y() + button.height() - HOVER_PREVIEW_HEIGHT, screen.y());
    if (x + HOVER_PREVIEW_WIDTH > screen.x() + screen.width()) x = button.x() - 230;
    return {x, y};
}

HoverPreview::HoverPreview()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      manager_(HOVER_PREVIEW_WIDTH, HOVER_PREVIEW_HEIGHT) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle("Preview");
    setFixedSize(HOVER_PREVIEW_WIDTH, HOVER_PREVIEW_HEIGHT);
    connect(&manager_, &PreviewManager::frame_ready, this, &HoverPreview::on_frame);
}

HoverPreview::~HoverPreview() {
    manager_.stop();
}

void HoverPreview::show_beside(const QWidget* button, const std::string& mode,
                               std::optional<QColor> colour) {
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    const QScreen* screen = button->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    target_ = hover_preview_position(global, area);
    move(target_);
    // Untuned, at speed 1, without audio.
    manager_.set_audio_data(nullptr);
    manager_.set_audio_react_strength(0.0);
    manager_.show(mode, colour, std::nullopt, nullptr, 1.0);
}

void HoverPreview::hide_preview() {
    manager_.hide();
}

void HoverPreview::on_frame() {
    const int alpha = manager_.fade_alpha();
    if (alpha <= 0) {
        if (isVisible()) QWidget::hide();
        return;
    }
    setWindowOpacity(alpha / 255.0);
    if (!isVisible()) QWidget::show();
    // Kept at its place on every visible frame: a window manager may place
    // a window that is shown again by its own rules.
    if (pos() != target_) move(target_);
    update();
}

void HoverPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage picture = manager_.frame();
    if (picture.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), picture);
}

}  // namespace orbalune::ui
