// The platform's colour chooser on the Windows platform plugin with the
// native style the package ships, opened while the window's dark look is
// the toolkit's palette (as the application sets it): every text field of
// the dialog shows its text readably (4.5:1 against the field).
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "ui/dialogs.h"
#include "ui/theme/palette.h"
#include "ui/theme/toolkit_palette.h"

namespace orbalune::testing {
namespace {

double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast of any pixel inside a field (its frame left out)
// against the field's most common colour, its background.
double text_contrast(const QImage& field) {
    const QRect inside = field.rect().adjusted(3, 3, -3, -3);
    std::map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[field.pixel(x, y) | 0xff000000u];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })
            ->first;
    double best = 1.0;
    for (const auto& [colour, count] : counts) best = std::max(best, contrast(colour, background));
    return best;
}

TEST(ColorDialog, TextFieldsStayReadableInTheDarkLook) {
    ui::QtDialogs dialogs;
    const QPalette before = QApplication::palette();
    QApplication::setPalette(ui::toolkit_palette(ui::Look::from_settings("dark", "ice")));
    QWidget owner;
    owner.resize(400, 300);
    owner.show();

    int fields = 0;
    bool seen = false;
    QTimer poll;
    const auto start = std::chrono::steady_clock::now();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
                if (QWidget* other = QApplication::activeModalWidget()) other->close();
                poll.stop();
            }
            return;
        }
        seen = true;
        poll.stop();
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
            if (!field->isVisible() || field->text().isEmpty()) continue;
            ++fields;
            // Unselected: a selection's highlight is not the field's text.
            field->deselect();
            const double ratio = text_contrast(field->grab().toImage());
            EXPECT_GE(ratio, 4.5) << "field \"" << field->text().toStdString() << "\" of "
                                  << field->parentWidget()->metaObject()->className();
        }
        dialog->reject();
    });
    poll.start(50);
    const auto chosen = dialogs.choose_color(&owner, "Choose color", QColor("#6366f1"));
    EXPECT_TRUE(seen) << "the colour dialog did not open";
    EXPECT_FALSE(chosen.has_value());
    EXPECT_GE(fields, 7) << "hue, saturation, value, red, green, blue and the HTML field";
    QApplication::setPalette(before);
}

}  // namespace
}  // namespace orbalune::testing

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
