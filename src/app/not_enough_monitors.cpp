#include "app/not_enough_monitors.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QVBoxLayout>

#include "ui/theme/fonts.h"

namespace orbalune {
namespace {

// The window's family (Segoe UI, then its fallbacks), not the toolkit's
// generic default, which Windows maps to a serif face without Segoe UI.
QFont font_of(int point_size, bool bold) {
    QFont font(ui::ui_font_family());
    font.setPointSize(point_size);
    font.setBold(bold);
    return font;
}

// The toolkit's dark look, used by the notice.
void use_dark_look() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette p;
    p.setColor(QPalette::Window, QColor("#08090b"));
    p.setColor(QPalette::WindowText, QColor("#eef1f6"));
    p.setColor(QPalette::Base, QColor("#111317"));
    p.setColor(QPalette::Text, QColor("#eef1f6"));
    p.setColor(QPalette::Button, QColor("#1a1d23"));
    p.setColor(QPalette::ButtonText, QColor("#eef1f6"));
    QApplication::setPalette(p);
}

}  // namespace

void show_not_enough_monitors(int detected) {
    use_dark_look();
    QDialog notice;
    notice.setWindowTitle("Orbalune");
    notice.setFixedSize(400, 200);
    notice.setAutoFillBackground(true);
    notice.setStyleSheet("QDialog { background: #08090b; }");

    auto* layout = new QVBoxLayout(&notice);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(0);

    auto* heading = new QLabel("Not Enough Monitors");
    heading->setFont(font_of(20, true));
    heading->setStyleSheet("color: #eef1f6;");
    heading->setAlignment(Qt::AlignCenter);

    auto* text = new QLabel(QString("You need at least 2 monitors.\nDetected: %1").arg(detected));
    text->setObjectName("detail");
    text->setFont(font_of(14, false));
    text->setStyleSheet("color: #8d94a1;");
    text->setAlignment(Qt::AlignCenter);
    text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* ok = new QPushButton("OK");
    ok->setFont(font_of(13, true));
    ok->setFixedSize(120, 40);
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(
        "QPushButton { background: #4f9fff; color: #ffffff; border: none; border-radius: 20px; }"
        "QPushButton:hover { background: #3a8bef; }");
    QObject::connect(ok, &QPushButton::clicked, &notice, &QDialog::accept);

    layout->addSpacing(30);
    layout->addWidget(heading);
    layout->addSpacing(10 + 10);
    layout->addWidget(text);
    // 20 px between text and button rather than 10 + 20: the 200 px window
    // cannot hold the full spacing without clipping the text.
    layout->addSpacing(20);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        notice.move(area.x() + area.width() / 2 - 200, area.y() + area.height() / 2 - 100);
    }
    notice.exec();
}

}  // namespace orbalune
