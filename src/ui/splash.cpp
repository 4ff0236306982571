#include "ui/splash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "effects/shader_lookup.h"
#include "ui/kit/card.h"
#include "ui/kit/drawing.h"
#include "ui/kit/picture.h"
#include "ui/qt_path.h"

namespace orbalune::ui {

QString Splash::status_text(int step) {
    static const char* const TEXTS[] = {"Loading engine...", "Preparing overlays...",
                                        "Almost ready..."};
    return TEXTS[std::min(3 * step / STEPS, 2)];
}

Splash::Splash(const std::string& ui_mode, const QColor& accent, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::SplashScreen),
      accent_(accent) {
    const bool dark = ui_mode == "dark";
    background_ = QColor(dark ? "#08090b" : "#ffffff");
    border_ = QColor(dark ? "#1f2027" : "#e5e7eb");
    const QColor title(dark ? "#eef1f6" : "#1c2530");
    const QColor subtitle(dark ? "#8d94a1" : "#6b7480");
    const QColor status(dark ? "#5c626e" : "#9aa2ac");
    track_ = dark ? QColor(27, 28, 34) : QColor(230, 231, 235);

    setObjectName("splash");
    setAccessibleName("Orbalune");
    setFixedSize(WIDTH, HEIGHT);
    setAttribute(Qt::WA_DeleteOnClose);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - WIDTH) / 2, area.y() + (area.height() - HEIGHT) / 2);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 46, 1, 10);
    column->setSpacing(0);
    const QString logo_path =
        qstring_from_path(resource_dir() / "img" / "orbalune_icon.png");
    const QImage logo = make_logo_image(logo_path, 96, 2.0);
    if (!logo.isNull()) {
        column->addWidget(make_image_picture(logo, QSize(96, 96)), 0, Qt::AlignHCenter);
        column->addSpacing(14);
    }
    column->addWidget(make_label("Orbalune", title, 22, true), 0, Qt::AlignHCenter);
    column->addSpacing(2);
    column->addWidget(make_label("Premium ambient display", subtitle, 12), 0, Qt::AlignHCenter);
    column->addSpacing(26);
    bar_ = new Picture(QSize(260, 8), [this](QPainter& p, QSize s) {
        paint_progress_bar(p, s, fraction_, accent_, track_);
    });
    bar_->setAccessibleName("Loading progress");
    column->addWidget(bar_, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    status_ = make_label("Loading...", status, 11);
    status_->setObjectName("splash_status");
    column->addWidget(status_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    QTimer::singleShot(FIRST_STEP_MS, this, &Splash::run_step);
}

void Splash::run_step() {
    fraction_ = static_cast<double>(step_) / STEPS;
    bar_->update();
    status_->setText(status_text(step_));
    if (step_ < STEPS) {
        ++step_;
        QTimer::singleShot(STEP_MS, this, &Splash::run_step);
        return;
    }
    emit finished();
    close();
}

void Splash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), background_);
    p.setPen(QPen(border_, 1));
    p.setBrush(background_);
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 20, 20);
}

}  // namespace orbalune::ui
