// Draws the application's logo, a glowing orb with a crescent shadow, into
// resources/img/orbalune_icon.png (512 px, transparent background), and the
// desktop icon at 64, 128 and 256 px into packaging/icons/<n>x<n>/orbalune.png
// (drawn at each size, not scaled down).
//
// Usage: make_logo <checkout folder> [size]
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

static QImage draw_logo(int size) {
    const double s = size / 512.0;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(256 * s, 256 * s);

    // Soft halo, kept inside the square so small sizes stay crisp.
    QRadialGradient halo(centre, 250 * s);
    halo.setColorAt(0.70, QColor(120, 110, 255, 110));
    halo.setColorAt(1.00, QColor(120, 110, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, 250 * s, 250 * s);

    // The orb: a bright body shading from cyan to violet.
    const double r = 190 * s;
    QRadialGradient body(centre - QPointF(60 * s, 70 * s), 300 * s);
    body.setColorAt(0.0, QColor(200, 250, 255));
    body.setColorAt(0.45, QColor(64, 200, 240));
    body.setColorAt(1.0, QColor(110, 70, 230));
    QPainterPath orb;
    orb.addEllipse(centre, r, r);
    // The crescent: the night side cut out by an offset disc.
    QPainterPath night;
    night.addEllipse(centre + QPointF(95 * s, -55 * s), r * 0.86, r * 0.86);
    QPainterPath crescent = orb.subtracted(night);
    p.setBrush(QColor(26, 26, 46, 235));
    p.drawPath(orb.intersected(night));
    p.setBrush(body);
    p.drawPath(crescent);
    // A thin rim so the dark side reads against light and dark panels.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 160, 255, 220), 10 * s));
    p.drawEllipse(centre, r, r);
    p.end();
    return image;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: make_logo <checkout folder> [size]\n";
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const int size = argc > 2 ? std::atoi(argv[2]) : 512;
    const QImage image = draw_logo(size);

    const std::filesystem::path out =
        std::filesystem::path(argv[1]) / "resources" / "img" / "orbalune_icon.png";
    std::filesystem::create_directories(out.parent_path());
    if (!image.save(QString::fromStdString(out.string()), "PNG")) {
        std::cerr << "cannot write " << out.string() << "\n";
        return 1;
    }
    // Review copies at the sizes the logo is shown.
    for (int small : {22, 64}) {
        image.scaled(small, small, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .save(QString("/tmp/orbalune_icon_%1.png").arg(small), "PNG");
    }
    for (int icon : {64, 128, 256}) {
        const std::string folder = std::to_string(icon) + "x" + std::to_string(icon);
        const std::filesystem::path file =
            std::filesystem::path(argv[1]) / "packaging" / "icons" / folder / "orbalune.png";
        std::filesystem::create_directories(file.parent_path());
        if (!draw_logo(icon).save(QString::fromStdString(file.string()), "PNG")) {
            std::cerr << "cannot write " << file.string() << "\n";
            return 1;
        }
    }
    return 0;
}
