#include "ui/kit/scroll_style.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

namespace orbalune::ui {

QString scroll_style_sheet(const Palette& palette, const QColor& background) {
    const QString bg = background.name();
    const QString handle = palette[Role::border].name();
    const QString hover = palette[Role::border_light].name();
    return QStringLiteral(
               "QScrollArea { background: %1; border: none; }"
               "QScrollArea > QWidget > QWidget { background: %1; }"
               "QScrollBar:vertical { background: %1; width: 10px; margin: 2px; border: none; }"
               "QScrollBar::handle:vertical { background: %2; border-radius: 3px; min-height: 30px; }"
               "QScrollBar::handle:vertical:hover { background: %3; }"
               "QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(bg, handle, hover);
}

void refresh_hover_on_scroll(QAbstractScrollArea* area) {
    auto* pending = new QTimer(area);
    pending->setSingleShot(true);
    pending->setInterval(0);  // once per burst of scroll steps
    QObject::connect(pending, &QTimer::timeout, area, [area] {
        QWidget* top = area->window();
        QWindow* window = top->windowHandle();
        if (window == nullptr || !top->isVisible()) return;
        const QPoint global = QCursor::pos();
        const QPoint local = window->mapFromGlobal(global);
        if (!QRect(QPoint(0, 0), window->size()).contains(local)) return;
        if (QGuiApplication::mouseButtons() != Qt::NoButton) return;  // a drag is its own business
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(local), QPointF(global), Qt::NoButton,
                         Qt::NoButton, QGuiApplication::keyboardModifiers());
        QCoreApplication::sendEvent(window, &move);
    });
    QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, pending,
                     qOverload<>(&QTimer::start));
    QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, pending,
                     qOverload<>(&QTimer::start));
}

}  // namespace orbalune::ui
