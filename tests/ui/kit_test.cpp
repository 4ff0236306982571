// The drawn controls under the offscreen platform: the pixels that carry
// meaning, and operation by pointer and keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QCursor>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "config/settings_constants.h"
#include "support/test_env.h"
#include "ui/kit/drawing.h"
#include "ui/kit/glossy_button.h"
#include "ui/kit/glossy_dropdown.h"
#include "ui/kit/glossy_slider.h"
#include "ui/kit/glossy_switch.h"
#include "ui/kit/scroll_style.h"
#include "ui/theme/palette.h"

using namespace orbalune::ui;

namespace {

const QColor GLOW(0x4f, 0x9f, 0xff);
const QColor TRACK(230, 231, 235);

QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

bool near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

QImage bar(double fraction) {
    return render_image(QSizeF(260, 8), 1.0, [fraction](QPainter& p) {
        paint_progress_bar(p, QSizeF(260, 8), fraction, GLOW, TRACK);
    });
}

SliderColors slider_colors() {
    return {GLOW, QColor("#d8dce2"), QColor("#98a0ab"), QColor("#f8f9fb")};
}

}  // namespace

TEST(KitPixels, ProgressBarShowsTrackAtZeroAndFullFillAtOne) {
    // Middle row, away from the rounded ends.
    const QImage empty = bar(0.0);
    EXPECT_TRUE(near(pixel(empty, 10, 4), TRACK));
    EXPECT_TRUE(near(pixel(empty, 250, 4), TRACK));
    // Two supersampled pixels or less: still the bare track.
    EXPECT_TRUE(near(pixel(bar(2.0 / (260 * 3)), 5, 4), TRACK));
    const QImage full = bar(1.0);
    EXPECT_TRUE(near(pixel(full, 10, 4), GLOW));
    EXPECT_TRUE(near(pixel(full, 250, 4), GLOW));
    const QImage half = bar(0.5);
    EXPECT_TRUE(near(pixel(half, 120, 4), GLOW));
    EXPECT_TRUE(near(pixel(half, 140, 4), TRACK));
    // Past the ends the value is clamped.
    EXPECT_EQ(bar(1.7), full);
    EXPECT_EQ(bar(-3), empty);
}

TEST(KitPixels, SwitchKnobSitsAtTheEndOfItsState) {
    auto draw = [](bool checked) {
        return render_image(QSizeF(54, 30), 1.0,
                            [checked](QPainter& p) { paint_switch(p, QSizeF(54, 30), checked, GLOW); });
    };
    const QImage off = draw(false);
    const QImage on = draw(true);
    // The white knob covers the left third when off, the right third when on.
    EXPECT_TRUE(near(pixel(off, 15, 14), Qt::white));
    EXPECT_TRUE(near(pixel(off, 40, 14), SWITCH_TRACK_OFF));
    EXPECT_TRUE(near(pixel(on, 39, 14), Qt::white));
    EXPECT_TRUE(near(pixel(on, 13, 14), GLOW));
    // Outside the pill the image stays transparent.
    EXPECT_EQ(pixel(on, 0, 0).alpha(), 0);
}

TEST(KitPixels, GlowDotAlphaHasAFloorAndFollowsIntensity) {
    auto centre_alpha = [](double intensity) {
        const QImage dot = render_image(QSizeF(28, 28), 1.0, [intensity](QPainter& p) {
            paint_glow_dot(p, 28, QColor(255, 0, 0), intensity);
        });
        EXPECT_EQ(dot.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(dot.pixelColor(14 + 10, 14).alpha(), 0);  // radius 8
        return dot.pixelColor(14, 14).alpha();
    };
    EXPECT_EQ(centre_alpha(0.1), 60);
    EXPECT_EQ(centre_alpha(0.6), 153);
    EXPECT_EQ(centre_alpha(0.8), 204);
    EXPECT_EQ(centre_alpha(1.0), 255);
}

TEST(KitPixels, NavIconsDrawKnownKindsAndNothingForOthers) {
    auto ink = [](const std::string& kind) {
        const QImage icon = render_image(QSizeF(20, 20), 1.0, [&](QPainter& p) {
            paint_nav_icon(p, kind, 20, Qt::white);
        });
        int count = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) count += icon.pixelColor(x, y).alpha() > 0;
        return count;
    };
    for (const char* kind :
         {"dashboard", "effects", "schedule", "settings", "about", "performance", "create", "widget"})
        EXPECT_GT(ink(kind), 20) << kind;
    EXPECT_EQ(ink("banana"), 0);
    EXPECT_EQ(ink(""), 0);
    // The gear has a hole in its middle.
    const QImage gear = render_image(QSizeF(20, 20), 1.0,
                                     [](QPainter& p) { paint_nav_icon(p, "settings", 20, Qt::white); });
    EXPECT_EQ(gear.pixelColor(10, 10).alpha(), 0);
}

TEST(KitPixels, ThumbnailCropsAroundTheCentreAndRefusesUnreadableFiles) {
    // Left half red, right half blue, 400 × 100: a square crop keeps the
    // middle, half red and half blue.
    QImage source(400, 100, QImage::Format_RGB32);
    source.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 200; x < 400; ++x) source.setPixelColor(x, y, Qt::blue);
    const QString path = QDir::temp().filePath("orbalune_thumb_test.png");
    ASSERT_TRUE(source.save(path));
    const QImage thumb = make_image_thumbnail(path, 40, 40, 12);
    ASSERT_FALSE(thumb.isNull());
    EXPECT_TRUE(near(thumb.pixelColor(10, 20), Qt::red, 10));
    EXPECT_TRUE(near(thumb.pixelColor(30, 20), Qt::blue, 10));
    EXPECT_EQ(thumb.pixelColor(0, 0).alpha(), 0);  // rounded corner
    QFile::remove(path);
    EXPECT_TRUE(make_image_thumbnail(path, 40, 40).isNull());
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_TRUE(make_image_thumbnail(path, 40, 40).isNull());
    QFile::remove(path);
}

TEST(KitPixels, LogoKeepsItsTransparentSurroundAtEverySizeItIsShown) {
    // The shipped artwork: a round orb on a transparent square. Shown in the
    // title bar, the About header and the splash, its corners must stay
    // transparent (a picture made opaque shows a black square on the light
    // look) while the orb itself stays opaque.
    const QString path = QString::fromStdString(
        (orbalune::testing::source_dir() / "resources" / "img" / "orbalune_icon.png").string());
    for (int size : {22, 48, 96}) {
        SCOPED_TRACE(size);
        const QImage logo = make_logo_image(path, size, 2.0);
        ASSERT_FALSE(logo.isNull());
        EXPECT_EQ(logo.size(), QSize(2 * size, 2 * size));
        EXPECT_TRUE(logo.hasAlphaChannel());
        EXPECT_EQ(logo.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(logo.pixelColor(2 * size - 1, 2 * size - 1).alpha(), 0);
        EXPECT_GE(logo.pixelColor(size * 3 / 4, size).alpha(), 250);  // the lit side of the orb
    }
    EXPECT_TRUE(make_logo_image(path + ".missing", 22).isNull());
}

// The strongest contrast of any pixel in `box` against `background`.
double strongest_contrast(const QImage& image, const QRect& box, const QColor& background) {
    double best = 1.0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            best = std::max(best, contrast_ratio(image.pixelColor(x, y), background));
    return best;
}

TEST(KitPixels, GlossyButtonTextIsReadableOnEveryAccentAndTheGreyGlow) {
    std::vector<std::pair<std::string, QColor>> glows{{"grey", QColor(140, 142, 155)}};
    for (const auto& theme : orbalune::THEMES)
        glows.emplace_back(std::string(theme.name), hex_to_color(theme.accent));
    for (const auto& [name, glow] : glows) {
        SCOPED_TRACE(name);
        GlossyButton use("Use", glow, 60, 30, 11);
        const QImage image = use.grab().toImage();
        // The fill at the pill's middle left of the text; the text between.
        const QColor fill = image.pixelColor(10, 15);
        EXPECT_GE(contrast_ratio(fill, Qt::white), 4.5) << fill.name().toStdString();
        EXPECT_GE(strongest_contrast(image, QRect(18, 8, 24, 14), fill), 4.5);
        // A dark enough colour keeps its own fill.
        if (contrast_ratio(glow, Qt::white) >= 4.5) {
            EXPECT_EQ(fill, glow);
        }
    }
}

TEST(KitControls, ButtonActsOnPressAndFromTheKeyboardOnce) {
    GlossyButton button("Save Current", GLOW);
    button.show();
    QSignalSpy spy(&button, &GlossyButton::activated);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    // Letting go outside does not cancel, and a release inside does not act twice.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-50, -50));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 2);
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(button.accessibleName(), "Save Current");
}

// A focus ring follows keyboard focus only: after Tab, not after a click
// that comes later.
TEST(KitControls, FocusRingAfterTabButNotAfterALaterClick) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new GlossyButton("First", GLOW);
    auto* second = new GlossyButton("Second", GLOW);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(keyboard_focus(first));
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_TRUE(keyboard_focus(second));
    QTest::mouseClick(first, Qt::LeftButton);
    first->setFocus(Qt::MouseFocusReason);  // as a click gives it on a real desktop
    EXPECT_FALSE(keyboard_focus(first));
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(keyboard_focus(second));
}

// Content scrolled under a resting pointer moves the hover with it.
TEST(KitControls, HoverFollowsContentScrolledUnderARestingPointer) {
    QScrollArea area;
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(0);
    std::vector<GlossyButton*> buttons;
    for (int i = 0; i < 12; ++i) {
        buttons.push_back(new GlossyButton(QString("Row %1").arg(i), GLOW));
        buttons.back()->setFixedHeight(50);
        layout->addWidget(buttons.back());
    }
    area.setWidget(column);
    area.resize(300, 200);
    refresh_hover_on_scroll(&area);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    const QPoint spot = buttons[0]->mapTo(&area, buttons[0]->rect().center());
    QCursor::setPos(area.mapToGlobal(spot));
    QTest::mouseMove(area.windowHandle(), spot);
    QApplication::processEvents();
    ASSERT_TRUE(buttons[0]->underMouse());
    area.verticalScrollBar()->setValue(buttons[3]->y());
    QTest::qWait(20);
    EXPECT_FALSE(buttons[0]->underMouse());
    EXPECT_TRUE(buttons[3]->underMouse());
}

TEST(KitControls, SwitchCommandFollowsUserFlipsOnly) {
    GlossySwitch toggle(false, GLOW);
    toggle.show();
    std::vector<bool> seen;
    QObject::connect(&toggle, &GlossySwitch::switched, [&](bool state) {
        // The state has changed before the command runs.
        EXPECT_EQ(toggle.get(), state);
        seen.push_back(state);
    });
    toggle.select();
    toggle.deselect();
    EXPECT_TRUE(seen.empty());
    QTest::mousePress(&toggle, Qt::LeftButton);
    QTest::mouseRelease(&toggle, Qt::LeftButton);
    toggle.setFocus();
    QTest::keyClick(&toggle, Qt::Key_Space);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(KitControls, SliderClampsPinsAndSteps) {
    GlossySlider slider(0.1, 1.0, 0.5, slider_colors(), 300, 22);
    slider.resize(300, 22);
    slider.show();
    std::vector<double> values;
    QObject::connect(&slider, &GlossySlider::moved, [&](double v) { values.push_back(v); });
    // Programmatic set clamps and is silent.
    slider.set(7.0);
    EXPECT_DOUBLE_EQ(slider.get(), 1.0);
    slider.set(-2.0);
    EXPECT_DOUBLE_EQ(slider.get(), 0.1);
    EXPECT_TRUE(values.empty());
    // Dragging past either end pins and still reports.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(150, 11));
    QTest::mouseMove(&slider, QPoint(-100, 11));
    QMouseEvent past_right(QEvent::MouseMove, QPointF(900, 11), slider.mapToGlobal(QPointF(900, 11)),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &past_right);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(900, 11));
    ASSERT_GE(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.55, 0.02);
    EXPECT_DOUBLE_EQ(values[values.size() - 2], 0.1);
    EXPECT_DOUBLE_EQ(values.back(), 1.0);
    // Keys: Home, one step right, End.
    values.clear();
    slider.setFocus();
    QTest::keyClick(&slider, Qt::Key_Home);
    QTest::keyClick(&slider, Qt::Key_Right);
    QTest::keyClick(&slider, Qt::Key_End);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_DOUBLE_EQ(values[0], 0.1);
    EXPECT_NEAR(values[1], 0.109, 1e-9);
    EXPECT_DOUBLE_EQ(values[2], 1.0);
    // Disabled: presses do nothing.
    slider.set_enabled(false);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(10, 11));
    EXPECT_EQ(values.size(), 3u);
}

TEST(KitControls, SliderWithEqualEndsReportsItsStart) {
    GlossySlider slider(5, 5, 9, slider_colors(), 200, 18);
    slider.show();
    EXPECT_DOUBLE_EQ(slider.get(), 5);
    EXPECT_DOUBLE_EQ(slider.fraction(), 0.0);
    std::vector<double> values;
    QObject::connect(&slider, &GlossySlider::moved, [&](double v) { values.push_back(v); });
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(150, 9));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_DOUBLE_EQ(values[0], 5);
}

TEST(KitControls, DropdownListSizesAndPicksByPointerAndKeyboard) {
    QWidget window;
    window.resize(400, 400);
    auto values = [](int n) {
        QStringList list;
        for (int i = 0; i < n; ++i) list << QString::number(i);
        return list;
    };
    const Palette palette = Palette::dark();
    auto* six = new GlossyDropdown(values(6), "2", palette, GLOW, 140, 30, 11, &window);
    auto* seven = new GlossyDropdown(values(7), "", palette, GLOW, 140, 30, 11, &window);
    seven->move(0, 100);
    window.show();
    EXPECT_EQ(seven->get(), "0");

    QStringList picked;
    QObject::connect(six, &GlossyDropdown::picked, [&](const QString& v) { picked << v; });
    QTest::mousePress(six, Qt::LeftButton);
    ASSERT_TRUE(six->is_open());
    EXPECT_EQ(six->list_window()->height(), 218);
    EXPECT_TRUE(six->list_window()->findChildren<QScrollArea*>().isEmpty());
    // A press on the trigger again closes without picking.
    QTest::mousePress(six, Qt::LeftButton);
    EXPECT_FALSE(six->is_open());
    EXPECT_TRUE(picked.isEmpty());

    QTest::mousePress(seven, Qt::LeftButton);
    ASSERT_TRUE(seven->is_open());
    EXPECT_EQ(seven->list_window()->height(), 218);
    EXPECT_EQ(seven->list_window()->findChildren<QScrollArea*>().size(), 1);
    seven->close_list();

    // Keyboard: open, two rows down from the current one, pick.
    six->setFocus();
    QTest::keyClick(six, Qt::Key_Space);
    ASSERT_TRUE(six->is_open());
    QTest::keyClick(six, Qt::Key_Down);
    QTest::keyClick(six, Qt::Key_Down);
    QTest::keyClick(six, Qt::Key_Return);
    EXPECT_FALSE(six->is_open());
    EXPECT_EQ(picked, QStringList{"4"});
    EXPECT_EQ(six->get(), "4");
    // set() shows a value silently; Escape closes an open list.
    six->set("1");
    QTest::keyClick(six, Qt::Key_Return);
    QTest::keyClick(six, Qt::Key_Escape);
    EXPECT_FALSE(six->is_open());
    EXPECT_EQ(picked.size(), 1);
    // Disabled: presses are ignored.
    six->set_enabled(false);
    QTest::mousePress(six, Qt::LeftButton);
    EXPECT_FALSE(six->is_open());
}

// The list opens below its drop-down, upward where the work area ends
// below it, and always inside the work area.
TEST(KitControls, DropdownListOpensWhereThereIsRoom) {
    const QRect area(0, 0, 1280, 690);  // a panel below
    const QSize list(140, 218);
    struct Case {
        QRect owner;
        QPoint expected;
    };
    const Case cases[] = {
        {{100, 100, 140, 30}, {100, 134}},   // room below
        {{100, 600, 140, 30}, {100, 378}},   // none below: above
        {{1200, 100, 140, 30}, {1140, 134}}, // kept inside on the right
        {{100, 438, 140, 30}, {100, 472}},   // just enough below
        {{100, 150, 140, 500}, {100, 0}},    // neither side: inside, from the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner.y());
        EXPECT_EQ(GlossyDropdown::list_position(c.owner, list, area), c.expected);
    }
}

TEST(KitControls, DropdownClosesOnAPressElsewhereInItsWindowAfterTheDelay) {
    QWidget window;
    window.resize(400, 400);
    auto* dropdown = new GlossyDropdown({"a", "b"}, "a", Palette::light(), GLOW, 140, 30, 11, &window);
    auto* elsewhere = new QWidget(&window);
    elsewhere->setGeometry(200, 300, 100, 50);
    window.show();
    QTest::mousePress(dropdown, Qt::LeftButton);
    ASSERT_TRUE(dropdown->is_open());
    // Within the first 120 ms a press elsewhere does not count.
    QTest::mousePress(elsewhere, Qt::LeftButton);
    EXPECT_TRUE(dropdown->is_open());
    QTest::qWait(GlossyDropdown::OUTSIDE_PRESS_DELAY_MS + 80);
    // A press in another top-level window of the program is not in this window.
    QWidget other;
    other.show();
    QTest::mousePress(&other, Qt::LeftButton);
    EXPECT_TRUE(dropdown->is_open());
    QTest::mousePress(elsewhere, Qt::LeftButton);
    EXPECT_FALSE(dropdown->is_open());
    EXPECT_EQ(dropdown->get(), "a");
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
