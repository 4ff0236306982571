#include "app/osd_window.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>

#include <algorithm>

#include "ui/screens.h"
#include "ui/theme/fonts.h"

namespace orbalune {
namespace {

constexpr const char* WINDOW_COLOR = "#0a1628";  // shown only where shaping is refused
constexpr const char* FRAME_COLOR = "#0e1f36";
constexpr const char* BORDER_COLOR = "#1e3d5e";
constexpr const char* TEXT_COLOR = "#eaf4ff";
constexpr int MARGIN = 10;
constexpr int RADIUS = 16;
constexpr int BOTTOM_GAP = 100;
constexpr int SIDE_GAP = 40;  // kept free on each side of the work area

// The window's own family (Segoe UI, then its fallbacks): a generic "Sans
// Serif" is a serif face on a Windows without Segoe UI.
QFont notice_font() { return QFont(ui::ui_font_family(), 18, QFont::Bold); }

}  // namespace

OsdWindow::OsdWindow(const QString& text)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text);
    setObjectName("osd");
    setStyleSheet(QString("QWidget#osd { background: %1; }"
                          "QLabel { background: %2; border: 1px solid %3; border-radius: %4px;"
                          " color: %5; padding: 16px 30px; }")
                      .arg(WINDOW_COLOR, FRAME_COLOR, BORDER_COLOR)
                      .arg(RADIUS)
                      .arg(TEXT_COLOR));
    setAttribute(Qt::WA_StyledBackground);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    label_ = new QLabel(text, this);
    label_->setFont(notice_font());
    label_->setAlignment(Qt::AlignCenter);
    label_->setTextFormat(Qt::PlainText);
    layout->addWidget(label_);
}

void OsdWindow::place(const QRect& area) {
    if (QGuiApplication::primaryScreen() == nullptr) {
        adjustSize();
        return;
    }
    const int widest = std::max(120, area.width() - 2 * SIDE_GAP);
    label_->setWordWrap(false);
    adjustSize();
    if (width() > widest) {
        // Too long for one line: wrap at the widest the work area allows
        // (the layout recomputes the window's minimum size first).
        label_->setWordWrap(true);
        label_->setFixedWidth(widest - 2 * MARGIN);
        layout()->activate();
        adjustSize();
    }
    const int x = area.x() + (area.width() - width()) / 2;
    const int y = std::max(area.y(), area.y() + area.height() - height() - BOTTOM_GAP);
    move(x, y);
}

void OsdWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The window colour around the rounded frame is cut away, as a
    // transparent colour would be.
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect().adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN)), RADIUS, RADIUS);
    setMask(QRegion(frame.toFillPolygon().toPolygon()));
}

}  // namespace orbalune
