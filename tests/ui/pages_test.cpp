// The Performance and Settings pages: each control writes its key, a new
// build reads it back, bad stored values show a safe value without being
// rewritten, and the profile, hotkey, accent and backup sections.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHoverEvent>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <fstream>

#include "support/ui/window_fixture.h"
#include "ui/kit/drawing.h"
#include "ui/kit/check_box.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/glossy_dropdown.h"
#include "ui/kit/glossy_slider.h"
#include "ui/kit/glossy_switch.h"
#include "ui/pages/performance_page.h"
#include "ui/pages/schedule_page.h"
#include "ui/pages/settings_page.h"
#include "ui/pages/system_widget_page.h"
#include "ui/qt_path.h"
#include "ui/system_widget.h"

namespace orbalune::testing {
namespace {

using ui::PerformancePage;
using ui::Role;
using ui::SettingsPage;

// Drags a slider from its middle to a point and lets go there.
void drag_slider(ui::GlossySlider* slider, int x) {
    slider->resize(slider->sizeHint());
    const int y = slider->height() / 2;
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), slider->mapToGlobal(QPointF(x, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(std::max(0, x), y));
}

QColor text_color(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

}  // namespace

TEST(PerformancePage, ControlsWriteTheirKeysAndANewBuildReadsThemBack) {
    SettingsFixture f;
    auto page = f.page<PerformancePage>();
    EXPECT_EQ(page->fps_dropdown->get(), "60");
    EXPECT_EQ(page->scale_dropdown->get(), "100%");
    EXPECT_TRUE(page->vsync_switch->get());
    page->fps_dropdown->pick("120");
    page->scale_dropdown->pick("75%");
    QTest::mousePress(page->vsync_switch, Qt::LeftButton);
    EXPECT_EQ(f.settings().get("overlay_fps"), 120);
    EXPECT_EQ(f.settings().get("overlay_render_scale"), 0.75);
    EXPECT_EQ(f.settings().get("overlay_vsync"), false);
    // Saved at once: a fresh record from the file sees the same.
    EXPECT_NE(f.file_text().find("\"overlay_fps\": 120"), std::string::npos);
    auto rebuilt = f.page<PerformancePage>();
    EXPECT_EQ(rebuilt->fps_dropdown->get(), "120");
    EXPECT_EQ(rebuilt->scale_dropdown->get(), "75%");
    EXPECT_FALSE(rebuilt->vsync_switch->get());
    // Text that is not a number falls back.
    rebuilt->_on_fps_change("fast");
    rebuilt->_on_render_scale_change("big%");
    EXPECT_EQ(f.settings().get("overlay_fps"), 60);
    EXPECT_EQ(f.settings().get("overlay_render_scale"), 1.0);
}

TEST(PerformancePage, StoredValuesOutsideTheChoicesShowTheDefaultAndStay) {
    struct Case {
        const char* file;
        const char* fps;
        const char* scale;
    };
    const Case cases[] = {
        {R"({"overlay_fps": 144, "overlay_render_scale": 0.6})", "60", "100%"},
        {R"({"overlay_fps": "fast", "overlay_render_scale": null})", "60", "100%"},
        {R"({"overlay_fps": 30.0, "overlay_render_scale": 0.5})", "30", "50%"},
        {R"({"overlay_fps": 1e300, "overlay_render_scale": -1e308})", "60", "100%"},
    };
    for (const auto& c : cases) {
        SettingsFixture f(c.file);
        const std::string before = f.file_text();
        auto page = f.page<PerformancePage>();
        EXPECT_EQ(page->fps_dropdown->get(), c.fps) << c.file;
        EXPECT_EQ(page->scale_dropdown->get(), c.scale) << c.file;
        EXPECT_EQ(f.file_text(), before) << "building the page rewrote the file: " << c.file;
    }
}

TEST(SettingsPage, SlidersStoreEveryStepAndShowTheirValue) {
    SettingsFixture f;
    auto page = f.page<SettingsPage>();
    page->resize(1000, 800);
    drag_slider(page->opacity_slider, -40);
    EXPECT_DOUBLE_EQ(f.settings().opacity(), 0.1);
    EXPECT_EQ(page->opacity_value->text(), "10%");
    drag_slider(page->opacity_slider, 5000);
    EXPECT_DOUBLE_EQ(f.settings().opacity(), 1.0);
    EXPECT_EQ(page->opacity_value->text(), "100%");

    drag_slider(page->transition_slider, 5000);
    EXPECT_EQ(f.settings().get("transition_duration"), 2000);
    EXPECT_EQ(page->transition_value->text(), "2000ms");
    page->_on_transition(1234.9);
    EXPECT_EQ(f.settings().get("transition_duration"), 1234);
    EXPECT_EQ(page->transition_value->text(), "1234ms");
    EXPECT_EQ(f.actions.transitions.back(), 1234);
    // A change made elsewhere (a hotkey) shows on the open page.
    f.bridge().set("opacity", 0.4);
    EXPECT_EQ(page->opacity_value->text(), "40%");
    EXPECT_DOUBLE_EQ(page->opacity_slider->get(), 0.4);
}

TEST(SettingsPage, BadStoredValuesShowSafeValuesUntilTheUserChangesThem) {
    SettingsFixture f(R"({"opacity": 7, "transition_duration": -5, "theme": "banana",
        "ui_mode": "purple", "hotkeys": {"toggle": "ctrl+banana", "opacity_up": 5},
        "profiles": [1, 2], "autostart": "yes"})");
    const std::string before = f.file_text();
    auto page = f.page<SettingsPage>();
    EXPECT_EQ(page->opacity_value->text(), "100%");
    EXPECT_DOUBLE_EQ(page->opacity_slider->get(), 1.0);
    EXPECT_EQ(page->transition_value->text(), "0ms");
    EXPECT_TRUE(page->look().palette.is_dark());
    EXPECT_EQ(page->look().accent_rgb, ui::hex_to_color("#4f9fff"));
    EXPECT_EQ(page->hotkey_labels.at("toggle")->text(), "ctrl+banana");
    EXPECT_EQ(text_color(page->hotkey_labels.at("toggle")), page->palette()[Role::warning]);
    EXPECT_EQ(page->hotkey_labels.at("opacity_up")->text(), "Not set");
    EXPECT_FALSE(page->autostart_switch->get());
    EXPECT_EQ(page->autostart_switch->accessibleName(), "Start at login");  // this system's words
    EXPECT_EQ(f.file_text(), before);
    // Only the control the user changes replaces its stored value.
    page->_on_transition(300);
    EXPECT_EQ(f.settings().get("opacity"), 7);
    EXPECT_EQ(f.settings().get("transition_duration"), 300);
}

TEST(SettingsPage, ProfilesSaveLoadAndDelete) {
    SettingsFixture f;
    auto page = f.page<SettingsPage>();
    // Each row's load button is named for a screen reader: "Load profile gaming".
    const QString load = "Load profile ";
    auto names_shown = [&] {
        std::vector<std::string> names;
        for (auto* button : page->profile_list->findChildren<ui::FlatButton*>())
            if (button->accessibleName().startsWith(load))
                names.push_back(button->accessibleName().mid(load.size()).toStdString());
        return names;
    };
    auto active_shown = [&] {
        for (auto* button : page->profile_list->findChildren<ui::FlatButton*>())
            if (button->accessibleDescription() == "Active profile")
                return button->accessibleName().mid(load.size()).toStdString();
        return std::string();
    };
    EXPECT_EQ(page->profile_list->findChild<QLabel*>()->text(), "No profiles saved yet");
    // An empty name is refused in the field itself: outlined, with the reason.
    page->profile_entry->setText("   ");
    page->_save_profile();
    EXPECT_TRUE(f.settings().get_profile_names().empty());
    EXPECT_TRUE(f.actions.messages.empty());
    EXPECT_TRUE(page->profile_entry->property("refused").toBool());
    EXPECT_EQ(page->profile_entry->accessibleDescription(), "Type a name for the profile first");

    for (const char* name : {"gaming", "movies"}) {
        page->profile_entry->setText(name);
        page->_save_profile();
        QApplication::processEvents();
    }
    EXPECT_EQ(page->profile_entry->text(), "");
    EXPECT_FALSE(page->profile_entry->property("refused").toBool());
    EXPECT_EQ(f.actions.messages.back(), "Profile saved: movies");
    EXPECT_EQ(names_shown(), (std::vector<std::string>{"gaming", "movies"}));
    EXPECT_EQ(active_shown(), "movies");
    // The same name again keeps its place and becomes active.
    page->profile_entry->setText("gaming");
    page->_save_profile();
    QApplication::processEvents();
    EXPECT_EQ(names_shown(), (std::vector<std::string>{"gaming", "movies"}));
    EXPECT_EQ(active_shown(), "gaming");

    page->_load_profile("movies");
    QApplication::processEvents();
    EXPECT_EQ(f.settings().active_profile(), "movies");
    EXPECT_EQ(f.actions.messages.back(), "Profile: movies");
    EXPECT_EQ(f.actions.applied, 1);
    EXPECT_EQ(active_shown(), "movies");
    // Deleting asks first; cancelled, nothing changes.
    f.dialogs.answers = {false, true};
    page->_delete_profile("movies");
    QApplication::processEvents();
    EXPECT_EQ(names_shown(), (std::vector<std::string>{"gaming", "movies"}));
    EXPECT_EQ(f.dialogs.titles.back(), "Delete Profile");
    EXPECT_NE(f.dialogs.questions.back().indexOf("\u201cmovies\u201d"), -1);
    page->_delete_profile("movies");
    QApplication::processEvents();
    EXPECT_EQ(names_shown(), std::vector<std::string>{"gaming"});
    EXPECT_EQ(active_shown(), "");
    EXPECT_EQ(f.settings().active_profile(), "");

    // A row's ✕ that appears under a resting pointer does not look armed
    // until the pointer moves over it.
    ui::FlatButton* remove = nullptr;
    for (auto* button : page->profile_list->findChildren<ui::FlatButton*>())
        if (button->accessibleName() == "Delete profile gaming") remove = button;
    ASSERT_NE(remove, nullptr);
    remove->setAttribute(Qt::WA_UnderMouse, true);
    const QPointF at(10, 10);
    QHoverEvent enter(QEvent::HoverEnter, at, at, at);
    QApplication::sendEvent(remove, &enter);
    QHoverEvent still(QEvent::HoverMove, at, at, at);
    QApplication::sendEvent(remove, &still);
    EXPECT_FALSE(remove->hovered());
    QHoverEvent moved(QEvent::HoverMove, at + QPointF(2, 0), at + QPointF(2, 0), at);
    QApplication::sendEvent(remove, &moved);
    EXPECT_TRUE(remove->hovered());
}

TEST(SettingsPage, RemapTextIsReadableInBothLooks) {
    for (const char* mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        SettingsFixture f(std::string(R"({"ui_mode": ")") + mode + "\"}");
        auto page = f.page<SettingsPage>();
        ui::FlatButton* remap = page->hotkey_remaps.at("toggle");
        const QImage image = remap->grab().toImage();
        const QColor fill = image.pixelColor(6, remap->height() / 2);
        double best = 1.0;
        for (int y = 6; y < remap->height() - 6; ++y)
            for (int x = 12; x < remap->width() - 12; ++x)
                best = std::max(best, ui::contrast_ratio(image.pixelColor(x, y), fill));
        EXPECT_GE(best, 4.5) << "fill " << fill.name().toStdString();
    }
}

// A wheel turned over a slider the user has not focused scrolls the page
// and leaves the value; once focused, the slider takes it.
TEST(SettingsPage, WheelOverAnUnfocusedSliderScrollsThePage) {
    SettingsFixture f(R"({"transition_duration": 500})");
    auto page = f.page<SettingsPage>();
    page->resize(900, 300);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    ui::GlossySlider* slider = page->transition_slider;
    page->ensureWidgetVisible(slider, 0, 0);
    QApplication::processEvents();
    const int scrolled = page->verticalScrollBar()->value();
    ASSERT_LT(scrolled, page->verticalScrollBar()->maximum());
    auto turn = [&] {
        const QPointF at = QPointF(slider->rect().center());
        QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // As from the window system: only such wheel events travel on to
        // the parents that a control leaves them to (sendEvent would clear
        // the mark, so the event goes to notify as the event loop hands it).
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(slider, &wheel);
        QApplication::processEvents();
    };
    ASSERT_FALSE(slider->hasFocus());
    turn();
    EXPECT_GT(page->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(f.settings().get("transition_duration"), 500);
    EXPECT_DOUBLE_EQ(slider->get(), 500);

    slider->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(slider->hasFocus());
    const int now = page->verticalScrollBar()->value();
    turn();
    EXPECT_EQ(page->verticalScrollBar()->value(), now);
    EXPECT_NE(f.settings().get("transition_duration"), 500);
}

TEST(SettingsPage, HotkeyRowsFollowRemapsAndResets) {
    SettingsFixture f(R"({"hotkeys": {"toggle": "ctrl+alt+d", "opacity_up": "",
                                      "next_profile": "ctrl+alt+right"}})");
    f.actions.taken = {"next_profile"};  // the window manager holds it
    auto page = f.page<SettingsPage>();
    EXPECT_EQ(text_color(page->hotkey_labels.at("next_profile")), page->palette()[Role::warning]);
    // The warning says which combination is taken, to the pointer and to a
    // screen reader; a row without a warning says nothing more.
    EXPECT_TRUE(page->hotkey_labels.at("next_profile")->toolTip().startsWith("\u201cctrl+alt+right\u201d is also used"));
    EXPECT_EQ(page->hotkey_remaps.at("next_profile")->accessibleDescription(),
              page->hotkey_labels.at("next_profile")->toolTip());
    EXPECT_EQ(page->hotkey_labels.at("toggle")->toolTip(), "");
    EXPECT_EQ(page->hotkey_labels.at("toggle")->text(), "ctrl+alt+d");
    EXPECT_EQ(text_color(page->hotkey_labels.at("toggle")), page->palette()[Role::accent]);
    EXPECT_EQ(page->hotkey_labels.at("opacity_up")->text(), "Not set");
    EXPECT_EQ(text_color(page->hotkey_labels.at("opacity_up")), page->palette()[Role::text3]);
    // The Remap button of a row asks for that action; the sink shows progress.
    for (auto* button : page->findChildren<ui::FlatButton*>())
        if (button->accessibleName() == "Remap Opacity Up") button->click();
    EXPECT_EQ(f.actions.remaps, std::vector<std::string>{"opacity_up"});
    ASSERT_TRUE(f.actions.sink);
    f.actions.sink("opacity_up", "Press keys...", Role::warning);
    EXPECT_EQ(page->hotkey_labels.at("opacity_up")->text(), "Press keys...");
    EXPECT_EQ(text_color(page->hotkey_labels.at("opacity_up")), page->palette()[Role::warning]);
    // A reset stored elsewhere shows when the bridge announces it.
    f.settings().set("hotkeys", Json{{"opacity_up", "ctrl+alt+up"}});
    f.bridge().sync();
    EXPECT_EQ(page->hotkey_labels.at("opacity_up")->text(), "ctrl+alt+up");
    // The page detaches its sink when it goes.
    page.reset();
    EXPECT_FALSE(f.actions.sink);
}

TEST(SettingsPage, KeysSharedByTwoActionsAreMarkedInBothRows) {
    SettingsFixture f(R"({"hotkeys": {"toggle": "ctrl+alt+d", "opacity_up": "alt+ctrl+d",
                                      "opacity_down": "ctrl+alt+down"}})");
    auto page = f.page<SettingsPage>();
    const std::pair<const char*, const char*> shared[] = {{"toggle", "also Opacity Up: both run"},
                                                          {"opacity_up", "also Toggle Dimmer: both run"}};
    for (const auto& [action, why] : shared) {
        SCOPED_TRACE(action);
        EXPECT_EQ(text_color(page->hotkey_labels.at(action)), page->palette()[Role::warning]);
        EXPECT_EQ(page->hotkey_labels.at(action)->toolTip(), why);
        EXPECT_EQ(page->hotkey_labels.at(action)->accessibleDescription(), why);
        EXPECT_EQ(page->hotkey_remaps.at(action)->accessibleDescription(), why);
    }
    EXPECT_EQ(text_color(page->hotkey_labels.at("opacity_down")), page->palette()[Role::accent]);
    // A remap that parts them clears both marks.
    f.settings().set("hotkeys", Json{{"toggle", "ctrl+alt+d"}, {"opacity_up", "ctrl+alt+u"}});
    f.bridge().sync();
    EXPECT_EQ(page->hotkey_labels.at("toggle")->toolTip(), "");
    EXPECT_EQ(text_color(page->hotkey_labels.at("opacity_up")), page->palette()[Role::accent]);
}

TEST(SettingsPage, AccentChoiceMovesTheRingAtOnce) {
    SettingsFixture f;
    auto page = f.page<SettingsPage>();
    EXPECT_EQ(page->theme_buttons.at("ice")->style().border_width, 3);
    page->theme_buttons.at("aurora")->click();
    EXPECT_EQ(f.settings().theme(), "aurora");
    EXPECT_EQ(page->theme_buttons.at("aurora")->style().border_width, 3);
    EXPECT_EQ(page->theme_buttons.at("ice")->style().border_width, 0);
    // The drawn controls keep the old accent until the next build.
    EXPECT_EQ(page->look().accent_rgb, ui::hex_to_color("#4f9fff"));
    EXPECT_EQ(f.page<SettingsPage>()->look().accent_rgb, ui::hex_to_color("#4de8b0"));
}

TEST(SettingsPage, ExportAndImportReportTheirOutcomeAndBadFilesChangeNothing) {
    SettingsFixture f(R"({"opacity": 0.5})");
    auto page = f.page<SettingsPage>();
    const auto dir = f.folder();
    // Cancelled dialogs do nothing at all.
    page->_export_settings();
    page->_import_settings();
    EXPECT_TRUE(f.actions.messages.empty());
    EXPECT_EQ(f.dialogs.titles, (std::vector<QString>{"Export Settings", "Import Settings"}));

    const QString exported = QString::fromStdString((dir / "backup.json").string());
    f.dialogs.paths.push_back(exported);
    page->_export_settings();
    // Says where it wrote.
    EXPECT_EQ(f.actions.messages.back(), "Settings exported to " + (dir / "backup.json").string());
    f.dialogs.paths.push_back(QString::fromStdString((dir / "no" / "such" / "x.json").string()));
    page->_export_settings();
    EXPECT_EQ(f.actions.messages.back().rfind("Export failed: cannot write the export file", 0), 0u);

    // Non-JSON, the wrong shape, and a file far too large to be settings.
    write_file(dir / "junk.json", "opacity = 0.2");
    write_file(dir / "list.json", "[1, 2, 3]");
    {
        std::ofstream huge(dir / "huge.json", std::ios::binary);
        huge << "{\"opacity\": 0.2, \"pad\": \"";
        huge << std::string(Settings::MAX_IMPORT_BYTES, 'x') << "\"}";
    }
    const std::string before = f.file_text();
    const std::pair<const char*, const char*> failures[] = {
        {"junk.json", "Import failed: it is not JSON"},
        {"list.json", "Import failed: its top level is not an object"},
        {"huge.json", "Import failed: it is too large to be a settings file"},
        {"missing.json", "Import failed: it cannot be read"},
    };
    for (const auto& [name, message] : failures) {
        f.dialogs.paths.push_back(QString::fromStdString((dir / name).string()));
        page->_import_settings();
        EXPECT_EQ(f.actions.messages.back(), message) << name;
        EXPECT_EQ(f.file_text(), before) << name;
    }
    EXPECT_EQ(f.actions.applied, 0);

    f.settings().set("opacity", 0.9);
    f.dialogs.paths.push_back(exported);
    page->_import_settings();
    EXPECT_EQ(f.actions.messages.back(), "Imported 29 settings - restart for full effect");
    EXPECT_DOUBLE_EQ(f.settings().opacity(), 0.5);
    EXPECT_EQ(f.actions.applied, 1);

    // Values no reader can use are named and left as they were.
    write_file(dir / "bad.json", R"({"mode": 42, "opacity": "loud", "enabled": false})");
    f.dialogs.paths.push_back(QString::fromStdString((dir / "bad.json").string()));
    page->_import_settings();
    EXPECT_EQ(f.actions.messages.back(), "Imported 1 setting; skipped: mode (not an effect), opacity (not a number)");
    EXPECT_DOUBLE_EQ(f.settings().opacity(), 0.5);
    EXPECT_EQ(f.settings().mode(), "particles");
}

TEST(SettingsPage, ExportAndImportUnderAFolderWithAnyCharacters) {
    SettingsFixture f(R"({"opacity": 0.5})");
    auto page = f.page<SettingsPage>();
    // The file dialog hands over a QString; the folder exists on disk.
    const QString folder = ui::qstring_from_path(f.folder()) + QString::fromUtf8("/J\u00fcrgen \u65e5\u672c");
    std::filesystem::create_directories(ui::path_from_qstring(folder));
    const QString file = folder + QString::fromUtf8("/r\u00e9glages.json");
    f.dialogs.paths.push_back(file);
    page->_export_settings();
    EXPECT_EQ(f.actions.messages.back(), "Settings exported to " + QDir::toNativeSeparators(file).toStdString());
    const auto on_disk = std::filesystem::directory_iterator(ui::path_from_qstring(folder))->path();
    EXPECT_EQ(ui::qstring_from_path(on_disk.filename()), QString::fromUtf8("r\u00e9glages.json"));

    f.settings().set("opacity", 0.9);
    f.dialogs.paths.push_back(file);
    page->_import_settings();
    EXPECT_EQ(f.actions.messages.back(), "Imported 29 settings - restart for full effect");
    EXPECT_DOUBLE_EQ(f.settings().opacity(), 0.5);
}

TEST(SchedulePage, AddEditSaveAndDeleteByIndex) {
    SettingsFixture f(R"({"profiles": {"night": {}, "day": {}}})");
    auto page = f.page<ui::SchedulePage>();
    EXPECT_TRUE(page->time_cards.empty());
    page->_add_time_schedule();
    page->_add_app_trigger();
    page->_add_time_schedule();
    ASSERT_EQ(page->time_cards.size(), 2u);
    ASSERT_EQ(page->app_cards.size(), 1u);
    const Json added = f.settings().schedules();
    EXPECT_EQ(added[0], Json::parse(R"({"type":"time","start":"22:00","end":"08:00",
        "days":[0,1,2,3,4,5,6],"profile":"","enabled":true})"));
    EXPECT_EQ(added[1], Json::parse(R"({"type":"app","exe_name":"","profile":"","enabled":true})"));
    // The second time card is record 2: edits stay on the card until Save.
    auto& card = page->time_cards[1];
    EXPECT_EQ(card.index, 2);
    EXPECT_EQ(card.profile->get(), "");
    card.start->setText("7:30");
    card.end->setText("09:00");
    card.profile->pick("day");
    card.days[5]->click();
    card.days[6]->click();
    EXPECT_EQ(f.settings().schedules()[2]["start"], "22:00");
    const std::vector<std::pair<const char*, bool>> times = {
        {"25:00", false}, {"7", false}, {"", false}, {"7:30", true}};
    for (const auto& [start, ok] : times) {
        card.start->setText(start);
        EXPECT_EQ(page->_save_time(card), ok) << start;
        // Only the refused field is outlined.
        EXPECT_EQ(card.start->property("refused").toBool(), !ok) << start;
        EXPECT_FALSE(card.end->property("refused").toBool()) << start;
    }
    EXPECT_EQ(f.actions.messages.front(), "Times must be HH:MM, from 00:00 to 23:59");
    EXPECT_EQ(f.settings().schedules()[2], Json::parse(R"({"type":"time","start":"07:30",
        "end":"09:00","days":[0,1,2,3,4],"profile":"day","enabled":true})"));
    EXPECT_EQ(card.start->text(), "07:30");
    auto& trigger = page->app_cards[0];
    trigger.exe_name->setText("Game.exe");
    trigger.profile->pick("night");
    QTest::mousePress(trigger.enabled, Qt::LeftButton);
    EXPECT_TRUE(page->_save_app(trigger));
    EXPECT_EQ(f.settings().schedules()[1], Json::parse(
        R"({"type":"app","exe_name":"Game.exe","profile":"night","enabled":false})"));

    // Delete by index; an index outside the list does nothing.
    page->_delete_schedule(0);
    page->_delete_schedule(7);
    page->_delete_schedule(-1);
    EXPECT_EQ(f.settings().schedules().size(), 2u);
    EXPECT_EQ(f.settings().schedules()[0]["type"], "app");
    EXPECT_EQ(page->app_cards[0].index, 0);
    EXPECT_EQ(page->time_cards[0].index, 1);
    // A card whose record is gone (the list was replaced) stores nothing.
    const auto stale = page->time_cards[0];
    f.settings().set("schedules", Json::array());
    EXPECT_FALSE(page->_save_time(stale));
    EXPECT_TRUE(f.settings().schedules().empty());
}

TEST(SchedulePage, OddRecordsShowFallbacksAndStayUntouched) {
    SettingsFixture f(R"({"schedules": [
        {"type": "time"}, 5, {"type": "alarm"}, {"type": "app", "enabled": "no"},
        {"type": "time", "start": 7, "days": [1, "x", 9], "profile": ["a"]}]})");
    const std::string before = f.file_text();
    auto page = f.page<ui::SchedulePage>();
    ASSERT_EQ(page->time_cards.size(), 2u);
    ASSERT_EQ(page->app_cards.size(), 1u);
    EXPECT_EQ(page->time_cards[0].start->text(), "22:00");
    EXPECT_EQ(page->time_cards[0].end->text(), "08:00");
    EXPECT_EQ(page->time_cards[0].index, 0);
    EXPECT_EQ(page->app_cards[0].index, 3);
    EXPECT_TRUE(page->app_cards[0].enabled->get());
    EXPECT_EQ(page->time_cards[1].index, 4);
    EXPECT_TRUE(page->time_cards[1].days[1]->isChecked());
    EXPECT_FALSE(page->time_cards[1].days[0]->isChecked());
    // No profiles saved: the drop-down offers the stand-in, which is no name.
    EXPECT_EQ(page->time_cards[1].profile->values(), QStringList{"(no profiles)"});
    EXPECT_EQ(page->time_cards[1].profile->get(), "(no profiles)");
    EXPECT_EQ(f.file_text(), before);
    page->time_cards[1].profile->pick("(no profiles)");
    EXPECT_TRUE(page->_save_time(page->time_cards[1]));
    EXPECT_EQ(f.settings().schedules()[4]["profile"], "");
}

TEST(SchedulePage, RulesNamingADeletedProfileSaySoInTheirRows) {
    SettingsFixture f(R"({"schedules": [
        {"type": "time", "start": "22:00", "end": "07:00", "days": [0], "profile": "night"},
        {"type": "app", "exe_name": "game.exe", "profile": "gaming"},
        {"type": "app", "exe_name": "other.exe", "profile": ""}]})");
    for (const char* name : {"night", "gaming"}) f.settings().save_profile(name);
    auto page = f.page<ui::SchedulePage>();
    ASSERT_EQ(page->time_cards.size(), 1u);
    ASSERT_EQ(page->app_cards.size(), 2u);
    EXPECT_EQ(page->time_cards[0].missing_profile, nullptr);
    EXPECT_EQ(page->app_cards[0].missing_profile, nullptr);
    // Deleted elsewhere (the Settings page): the rows that name it say so,
    // a rule without a profile says nothing.
    f.bridge().change([](Settings& s) { s.delete_profile("gaming"); });
    QApplication::processEvents();
    ASSERT_EQ(page->app_cards.size(), 2u);
    EXPECT_EQ(page->time_cards[0].missing_profile, nullptr);
    ASSERT_NE(page->app_cards[0].missing_profile, nullptr);
    EXPECT_NE(page->app_cards[0].missing_profile->text().indexOf("\u201cgaming\u201d no longer exists"), -1);
    EXPECT_EQ(page->app_cards[0].profile->accessibleDescription(), page->app_cards[0].missing_profile->text());
    EXPECT_EQ(page->app_cards[1].missing_profile, nullptr);
    EXPECT_EQ(page->app_cards[0].profile->values(), QStringList{"night"});
}

TEST(SystemWidgetPage, ControlsStoreAndApplyAndTheMoveButtonNeedsTheWidget) {
    SettingsFixture f(R"({"system_widget_monitor": 5, "system_widget_metrics": [1]})");
    auto page = f.page<ui::SystemWidgetPage>(3);
    // Monitor 5 of three: the drop-down shows the last one.
    EXPECT_EQ(page->monitor_dropdown->get(), "Monitor 3");
    // Without the widget: the setting is still stored, moving is refused.
    QTest::mousePress(page->show_switch, Qt::LeftButton);
    EXPECT_TRUE(f.settings().system_widget_enabled());
    page->_on_widget_move_toggle();
    EXPECT_EQ(f.actions.messages.back(), "Enable the widget first");
    EXPECT_FALSE(page->move_mode);

    SystemWidget widget;
    widget.areas = [] { return WidgetAreas{{{0, 0, 800, 600}, {800, 0, 800, 600}}, 0}; };
    f.actions.widget = &widget;
    QTest::mousePress(page->show_switch, Qt::LeftButton);  // off
    QTest::mousePress(page->show_switch, Qt::LeftButton);  // on again: starts it
    ASSERT_TRUE(widget.running());
    page->monitor_dropdown->pick("Monitor 2");
    // Positions are offered as words, stored as ids.
    EXPECT_EQ(page->position_dropdown->values(),
              (QStringList{"Top left", "Top right", "Bottom left", "Bottom right", "Custom"}));
    page->position_dropdown->pick("Bottom left");
    EXPECT_EQ(f.settings().system_widget_position(), "bottom_left");
    EXPECT_EQ(f.settings().system_widget_monitor(), 1);
    EXPECT_EQ(widget.window()->pos(), QPoint(800 + 14, 600 - widget.window()->height() - 14));
    page->_on_widget_opacity(0.5);
    EXPECT_EQ(page->opacity_value->text(), "0.50");
    EXPECT_DOUBLE_EQ(widget.config().opacity, 0.5);
    QTest::mousePress(page->compact_switch, Qt::LeftButton);
    EXPECT_TRUE(widget.config().compact);
    EXPECT_EQ(widget.window()->width(), 168);
    // A metric switch replaces a stored value that is not a map.
    QTest::mousePress(page->metric_switches.at("gpu_temp"), Qt::LeftButton);
    EXPECT_EQ(f.settings().system_widget_metrics().value("gpu_temp", true), false);
    EXPECT_EQ(f.settings().system_widget_metrics().value("cpu", false), true);

    page->_on_widget_move_toggle();
    EXPECT_TRUE(widget.edit_mode());
    // A drag ends: the corner is stored, the position says Custom, and the
    // screen is the one the widget was dropped on.
    widget.on_moved(333, 222);
    EXPECT_EQ(page->position_dropdown->get(), "Custom");
    EXPECT_EQ(f.settings().system_widget_position(), "custom");
    EXPECT_EQ(f.settings().system_widget_custom_x(), 333);
    EXPECT_EQ(page->monitor_dropdown->get(), "Monitor 1");
    EXPECT_EQ(f.settings().system_widget_monitor(), 0);
    widget.on_moved(1000, 100);
    EXPECT_EQ(page->monitor_dropdown->get(), "Monitor 2");
    EXPECT_EQ(f.settings().system_widget_monitor(), 1);
    EXPECT_EQ(page->position_dropdown->get(), "Custom");
    QTest::mousePress(page->show_switch, Qt::LeftButton);
    EXPECT_FALSE(widget.running());
}

}  // namespace orbalune::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
