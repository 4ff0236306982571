// The Effects page: the gallery per category chip, choosing plain modes and
// effects, the detail window's buttons and tuning editors, the single-colour
// picker, the user effect rows and the picture card.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <filesystem>

#include "effects/catalogue.h"
#include "support/ui/window_fixture.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/glossy_badge.h"
#include "ui/kit/glossy_button.h"
#include "ui/kit/glossy_dropdown.h"
#include "ui/kit/glossy_slider.h"
#include "ui/kit/glossy_switch.h"
#include "ui/pages/effects/effect_card.h"
#include "ui/pages/effects/effect_detail.h"
#include "ui/pages/effects/effects_page.h"
#include "ui/pages/effects/mode_button.h"
#include "ui/pages/effects/static_color_picker.h"

namespace orbalune::testing {
namespace {

using namespace std::chrono_literals;
using ui::EffectDetail;
using ui::EffectsPage;

// A user effect file that compiles.
const std::string GOOD_SHADER = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";

// Runs the event loop until `done` holds or the time is up.
bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limit.count()) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

std::vector<std::string> card_ids(const EffectsPage& page) {
    std::vector<std::string> ids;
    for (const auto* card : page.cards) ids.push_back(card->mode_id());
    return ids;
}

ui::FlatButton* chip(const EffectsPage& page, const QString& text) {
    for (auto* c : page.chips)
        if (c->text() == text) return c;
    return nullptr;
}

// Every label text under a widget, for looking up what a row shows.
QStringList texts_under(const QWidget* widget) {
    QStringList out;
    for (const auto* label : widget->findChildren<QLabel*>()) out << label->text();
    for (const auto* badge : widget->findChildren<ui::GlossyBadge*>()) out << badge->text();
    return out;
}

TEST(EffectsPage, ChipsFilterTheGalleryInGalleryOrder) {
    struct Case {
        const char* chip;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"All", 51, "quiet_contours", "custom_image"},
        {"Cosmic", 12, "black_cherry_cosmos", "void_ripple"},
        {"Fluid", 14, "ember_flow", "crimson_ink"},
        {"Tech", 10, "nova_drift", "signal_noise"},
        {"Abstract", 10, "continua_variation", "vertex_chaos"},
    };
    SettingsFixture f;
    auto page = f.page<EffectsPage>();
    for (const auto& c : cases) {
        QTest::mouseClick(chip(*page, c.chip), Qt::LeftButton);
        EXPECT_EQ(EffectsPage::current_category(), c.chip);
        const auto ids = card_ids(*page);
        ASSERT_EQ(ids.size(), c.count) << c.chip;
        EXPECT_EQ(ids.front(), c.first) << c.chip;
        EXPECT_EQ(ids.back(), c.last) << c.chip;
        // Gallery positions ascend, and each card sits at row i/3, column i%3.
        int last_position = 0;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (const auto* info = find_effect(ids[i])) {
                EXPECT_GT(info->gallery_position, last_position) << ids[i];
                last_position = info->gallery_position;
                if (std::string(c.chip) != "All") {
                    EXPECT_EQ(info->category, c.chip) << ids[i];
                }
            }
            int row = -1, column = -1, rs = 0, cs = 0;
            auto* grid = static_cast<QGridLayout*>(page->cards[i]->parentWidget()->layout());
            grid->getItemPosition(grid->indexOf(page->cards[i]), &row, &column, &rs, &cs);
            EXPECT_EQ(row, static_cast<int>(i / 3));
            EXPECT_EQ(column, static_cast<int>(i % 3));
        }
        EXPECT_TRUE(chip(*page, c.chip)->isChecked());
    }
    // The chip chosen last holds for a page built again.
    QTest::mouseClick(chip(*page, "Tech"), Qt::LeftButton);
    auto rebuilt = f.page<EffectsPage>();
    EXPECT_EQ(card_ids(*rebuilt).size(), 10u);
    QTest::mouseClick(chip(*rebuilt, "All"), Qt::LeftButton);
}

TEST(EffectsPage, ChoosingModesMovesTheSelectionAndShowsThePictureCard) {
    SettingsFixture f(R"({"mode": "aurora_drift"})");
    auto page = f.page<EffectsPage>();
    auto active = [&] {
        std::vector<std::string> ids;
        for (const auto* card : page->cards)
            if (card->selected()) {
                ids.push_back(card->mode_id());
                EXPECT_NE(card->badge(), nullptr);
            }
        return ids;
    };
    EXPECT_EQ(active(), std::vector<std::string>{"aurora_drift"});
    EXPECT_TRUE(page->image_card->isHidden());

    QTest::mouseClick(page->mode_buttons.at("solid_black"), Qt::LeftButton);
    EXPECT_EQ(f.settings().mode(), "solid_black");
    EXPECT_NE(f.file_text().find("\"solid_black\""), std::string::npos);
    EXPECT_TRUE(page->mode_buttons.at("solid_black")->selected());
    EXPECT_TRUE(active().empty());

    // A card opens the details; "Use This Effect" chooses and closes them.
    const auto it = std::find_if(page->cards.begin(), page->cards.end(),
                                 [](auto* c) { return c->mode_id() == "custom_image"; });
    ASSERT_NE(it, page->cards.end());
    QTest::mouseClick(*it, Qt::LeftButton);
    ASSERT_NE(page->detail(), nullptr);
    EXPECT_EQ(page->detail()->mode_id(), "custom_image");
    EXPECT_EQ(page->detail()->size(), QSize(560, 630));
    EXPECT_EQ(page->detail()->preview_placeholder()->size(), QSize(480, 270));
    EXPECT_EQ(f.settings().mode(), "solid_black");
    QTest::mousePress(page->detail()->use_button, Qt::LeftButton);
    EXPECT_EQ(page->detail(), nullptr);
    EXPECT_EQ(f.settings().mode(), "custom_image");
    EXPECT_EQ(active(), std::vector<std::string>{"custom_image"});
    EXPECT_FALSE(page->mode_buttons.at("solid_black")->selected());
    EXPECT_FALSE(page->image_card->isHidden());

    // "Static Color" changes nothing until "Use This Color".
    QTest::mouseClick(page->mode_buttons.at("static_color"), Qt::LeftButton);
    ASSERT_NE(page->picker(), nullptr);
    EXPECT_EQ(f.settings().mode(), "custom_image");
    f.dialogs.colors = {std::nullopt, QColor("#112233")};
    QTest::mousePress(page->picker()->pick_button, Qt::LeftButton);  // cancelled
    EXPECT_EQ(page->picker()->staged(), ui::hex_to_color(f.settings().static_color()));
    QTest::mousePress(page->picker()->pick_button, Qt::LeftButton);
    EXPECT_EQ(page->picker()->staged(), QColor("#112233"));
    EXPECT_EQ(f.settings().mode(), "custom_image");
    QTest::mousePress(page->picker()->use_button, Qt::LeftButton);
    EXPECT_EQ(page->picker(), nullptr);
    EXPECT_EQ(f.settings().mode(), "static_color");
    EXPECT_EQ(f.settings().static_color(), "#112233");
    EXPECT_EQ(page->mode_buttons.at("static_color")->swatch(), QColor("#112233"));
    EXPECT_TRUE(page->mode_buttons.at("static_color")->selected());
    EXPECT_TRUE(page->image_card->isHidden());
    EXPECT_EQ(f.dialogs.titles, (std::vector<QString>{"Choose color", "Choose color"}));

    // A mode chosen elsewhere (a profile, the tray) shows on the open page.
    f.bridge().set("mode", "linescape");
    EXPECT_EQ(active(), std::vector<std::string>{"linescape"});
    EXPECT_FALSE(page->mode_buttons.at("static_color")->selected());
}

TEST(EffectsPage, DetailButtonsToggleOneEditorAtATime) {
    SettingsFixture f;
    auto page = f.page<EffectsPage>();
    page->_open_effect_detail("ember_flow", "Ember Flow");
    EffectDetail* first = page->detail();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->preview_started());
    EXPECT_TRUE(pump_until([&] { return first->preview_started(); }, 2s));
    auto shown = [&] {
        std::string out;
        if (!first->palette_editor->isHidden()) out += "palette ";
        if (!first->audio_editor->isHidden()) out += "audio ";
        if (!first->speed_editor->isHidden()) out += "speed ";
        return out;
    };
    EXPECT_EQ(shown(), "");
    QTest::mousePress(first->colors_button, Qt::LeftButton);
    EXPECT_EQ(shown(), "palette ");
    QTest::mousePress(first->audio_button, Qt::LeftButton);
    EXPECT_EQ(shown(), "audio ");
    QTest::mousePress(first->speed_button, Qt::LeftButton);
    EXPECT_EQ(shown(), "speed ");
    QTest::mousePress(first->speed_button, Qt::LeftButton);
    EXPECT_EQ(shown(), "");
    // Nothing was stored by opening and closing editors.
    EXPECT_EQ(f.settings().get("effect_palettes"), Json::object());

    // A second detail window replaces the first.
    QPointer<EffectDetail> old(first);
    page->_open_effect_detail("linescape", "Linescape");
    EXPECT_NE(page->detail(), first);
    pump_until([&] { return old.isNull(); }, 1s);
    EXPECT_TRUE(old.isNull());
    const std::string mode = f.settings().mode();
    QTest::mouseClick(page->detail()->close_button, Qt::LeftButton);
    EXPECT_EQ(page->detail(), nullptr);
    EXPECT_EQ(f.settings().mode(), mode);
}

TEST(TuningEditors, PaletteApplyAndResetStoreWhatWasStaged) {
    using Step = std::function<void(EffectDetail&)>;
    const Step none = [](EffectDetail&) {};
    const Step saturation = [](EffectDetail& d) { d._on_palette_grading_change(0, 1.5); };
    const Step pick = [](EffectDetail& d) { d._pick_palette_color(1); };
    struct Case {
        const char* name;
        const char* file;
        Step edit;
        const char* button;  // "apply" or "reset"
        const char* stored;  // the stored record afterwards, or "" for none
        const char* message;
    };
    const std::string defaults_mix0 =
        R"({"color1":"#1a1a2e","color2":"#6366f1","color3":"#22d3ee","color4":"#f472b6","mix":0.0,"saturation":1.5,"hue_shift":0.0,"brightness":1.0})";
    const Case cases[] = {
        {"no record, apply at once", "{}", none, "apply", "", "Palette saved for Ember Flow"},
        {"saturation only", "{}", saturation, "apply", defaults_mix0.c_str(),
         "Palette saved for Ember Flow"},
        {"one colour picked", "{}", pick, "apply",
         R"({"color1":"#1a1a2e","color2":"#00ff00","color3":"#22d3ee","color4":"#f472b6","mix":1.0,"saturation":1.0,"hue_shift":0.0,"brightness":1.0})",
         "Palette saved for Ember Flow"},
        {"stored mix 0 kept", R"({"effect_palettes": {"ember_flow": {"mix": 0.0, "brightness": 1.4}}})",
         none, "apply",
         R"({"color1":"#1a1a2e","color2":"#6366f1","color3":"#22d3ee","color4":"#f472b6","mix":0.0,"saturation":1.0,"hue_shift":0.0,"brightness":1.4})",
         "Palette saved for Ember Flow"},
        {"reset without a record", "{}", saturation, "reset", "", "Palette reset for Ember Flow"},
        {"reset removes a record", R"({"effect_palettes": {"ember_flow": {"mix": 1.0}}})", pick,
         "reset", "", "Palette reset for Ember Flow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFixture f(c.file);
        f.dialogs.colors = {QColor("#00ff00")};
        auto page = f.page<EffectsPage>();
        page->_open_effect_detail("ember_flow", "Ember Flow");
        EffectDetail& d = *page->detail();
        QTest::mousePress(d.colors_button, Qt::LeftButton);
        c.edit(d);
        const std::string before = f.file_text();
        if (std::string(c.button) == "apply")
            d._apply_palette();
        else
            d._reset_palette();
        const auto stored = f.settings().effect_palette("ember_flow");
        if (*c.stored) {
            EXPECT_EQ(stored.value_or(Json()), Json::parse(c.stored));
        } else {
            EXPECT_FALSE(stored.has_value());
        }
        EXPECT_EQ(f.actions.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(f.actions.overlay_refreshes, 1);
        if (std::string(c.button) == "reset") {
            EXPECT_FALSE(d._palette_dirty);
            EXPECT_FALSE(d._palette_colors_dirty);
            EXPECT_FALSE(d.tuning().palette.has_value());
            EXPECT_EQ(d.grading_values[0]->text(), "1.00");
            EXPECT_DOUBLE_EQ(d.grading_sliders[0]->get(), 1.0);
        }
    }
}

TEST(TuningEditors, LivePreviewFollowsEditsBeforeAnythingIsStored) {
    SettingsFixture f(R"({"effect_audio_reactive": {"ember_flow": {"enabled": true, "strength": 1.5}},
                          "effect_speed": {"ember_flow": 2.0}})");
    auto page = f.page<EffectsPage>();
    page->_open_effect_detail("ember_flow", "Ember Flow");
    EffectDetail& d = *page->detail();
    EXPECT_DOUBLE_EQ(d.tuning().audio_react_strength, 1.5);
    EXPECT_DOUBLE_EQ(d.tuning().speed, 2.0);
    EXPECT_FALSE(d.tuning().palette.has_value());

    // Grading alone grades the effect's own colours; a pick takes them over.
    QTest::mousePress(d.colors_button, Qt::LeftButton);
    d._on_palette_grading_change(1, -0.25);
    EXPECT_EQ(d.grading_values[1]->text(), "-0.25");
    EXPECT_EQ(d.tuning().palette->at("mix"), 0.0);
    EXPECT_EQ(d.tuning().palette->at("hue_shift"), -0.25);
    d._on_palette_grading_change(1, 0.0);
    EXPECT_EQ(d.grading_values[1]->text(), "+0.00");
    f.dialogs.colors = {QColor("#123456")};
    QTest::mouseClick(d.swatches[3], Qt::LeftButton);
    EXPECT_EQ(d.tuning().palette->at("mix"), 1.0);
    EXPECT_EQ(d.tuning().palette->at("color4"), "#123456");
    EXPECT_FALSE(f.settings().effect_palette("ember_flow").has_value());

    // Audio: off greys the strength slider and keeps the stored strength.
    const int refreshes = f.actions.overlay_refreshes;
    QTest::mousePress(d.audio_button, Qt::LeftButton);
    EXPECT_TRUE(d.palette_editor->isHidden());
    EXPECT_TRUE(d.audio_switch->get());
    EXPECT_EQ(d.strength_value->text(), "150%");
    QTest::mouseClick(d.audio_switch, Qt::LeftButton);
    EXPECT_FALSE(d.strength_slider->isEnabled());
    EXPECT_FALSE(f.settings().get_effect_audio("ember_flow").enabled);
    EXPECT_DOUBLE_EQ(f.settings().get_effect_audio("ember_flow").strength, 1.5);
    EXPECT_DOUBLE_EQ(d.tuning().audio_react_strength, 0.0);
    EXPECT_EQ(f.actions.messages.back(), "Audio Reactive disabled for Ember Flow");
    QTest::mouseClick(d.audio_switch, Qt::LeftButton);
    EXPECT_EQ(f.actions.messages.back(), "Audio Reactive enabled for Ember Flow");
    d._on_effect_audio_strength(0.678);
    EXPECT_EQ(d.strength_value->text(), "67%");
    EXPECT_DOUBLE_EQ(d.tuning().audio_react_strength, 0.678);
    EXPECT_NE(f.file_text().find("0.678"), std::string::npos);

    // Speed: stored at every step; the left end is 0.25.
    QTest::mousePress(d.speed_button, Qt::LeftButton);
    EXPECT_EQ(d.speed_value->text(), "2.00x");
    d.speed_slider->resize(d.speed_slider->sizeHint());
    QTest::mousePress(d.speed_slider, Qt::LeftButton, {}, QPoint(0, d.speed_slider->height() / 2));
    QTest::mouseRelease(d.speed_slider, Qt::LeftButton, {}, QPoint(0, d.speed_slider->height() / 2));
    EXPECT_DOUBLE_EQ(f.settings().get_effect_speed("ember_flow"), 0.25);
    EXPECT_EQ(d.speed_value->text(), "0.25x");
    EXPECT_DOUBLE_EQ(d.tuning().speed, 0.25);
    // Each stored audio and speed change is handed to the running overlays
    // (two switches, one strength, one speed step).
    EXPECT_EQ(f.actions.overlay_refreshes, refreshes + 4);
}

TEST(EffectsPage, UserEffectRowsFollowImportAndDelete) {
    SettingsFixture f;
    auto page = f.page<EffectsPage>();
    EXPECT_EQ(texts_under(page->custom_list), QStringList{"No custom shaders imported yet"});
    const auto source = f.folder() / "source";
    std::filesystem::create_directories(source);
    write_file(source / "my_cool_fx2b.frag", "#version 330 core\nout vec4 c;\nvoid main(){c=vec4(1);}\n");
    write_file(source / "binary.glsl", std::string("main\xff\xfe\x00", 7));
    write_file(source / "nothing.glsl", "");
    f.dialogs.paths = {std::nullopt, QString::fromStdString((source / "binary.glsl").string()),
                       QString::fromStdString((source / "nothing.glsl").string()),
                       QString::fromStdString((source / "my_cool_fx2b.frag").string())};
    const auto folder = f.settings().custom_shader_dir();
    for (int i = 0; i < 4; ++i) QTest::mouseClick(page->import_button, Qt::LeftButton);
    EXPECT_EQ(f.actions.messages, (std::vector<std::string>{"Failed to read shader file",
                                                            "Invalid shader: no main function",
                                                            "Imported: My Cool Fx2B"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "binary.glsl"));
    EXPECT_FALSE(std::filesystem::exists(folder / "nothing.glsl"));
    EXPECT_TRUE(std::filesystem::exists(folder / "my_cool_fx2b.frag"));
    EXPECT_EQ(f.dialogs.titles.front(), "Import Shader");
    const QStringList row = texts_under(page->custom_list);
    EXPECT_TRUE(row.contains("My Cool Fx2B")) << row.join("|").toStdString();
    EXPECT_TRUE(row.contains("CUSTOM"));

    auto button_named = [&](const QString& name) -> QAbstractButton* {
        for (auto* b : page->custom_list->findChildren<QAbstractButton*>())
            if (b->accessibleName() == name) return b;
        return nullptr;
    };
    ASSERT_NE(button_named("Use My Cool Fx2B"), nullptr);
    auto active_rows = [&] {
        int shown = 0;
        for (auto* badge : page->custom_list->findChildren<QWidget*>())
            if (badge->accessibleName() == "Active" && badge->isVisibleTo(page->custom_list)) ++shown;
        return shown;
    };
    EXPECT_EQ(active_rows(), 0);
    QTest::mousePress(button_named("Use My Cool Fx2B"), Qt::LeftButton);
    EXPECT_EQ(f.settings().mode(), "my_cool_fx2b");
    EXPECT_EQ(active_rows(), 1);  // marked as the active built-in card is

    // An entry the composer appended elsewhere shows too.
    f.bridge().change([](Settings& s) { s.append_custom_shader(Json{{"filename", "x.glsl"}}); });
    EXPECT_TRUE(texts_under(page->custom_list).contains("Unknown"));

    // Deleting asks first; declined, nothing changes.
    f.bridge().change([](Settings& s) { s.set_monitor_setting(2, "mode", "my_cool_fx2b"); });
    f.dialogs.answers = {false};
    QTest::mouseClick(button_named("Delete My Cool Fx2B"), Qt::LeftButton);
    pump_until([&] { return !f.dialogs.questions.empty(); }, 1s);
    ASSERT_EQ(f.dialogs.questions.size(), 1u);
    EXPECT_NE(f.dialogs.questions[0].indexOf("My Cool Fx2B"), -1);
    EXPECT_TRUE(std::filesystem::exists(folder / "my_cool_fx2b.frag"));
    EXPECT_EQ(f.settings().custom_shaders().size(), 2u);
    // Accepted: the file goes, and wherever the effect was in use (here
    // globally and on display 3) plain black takes its place, and it is said.
    f.dialogs.answers = {true};
    QTest::mouseClick(button_named("Delete My Cool Fx2B"), Qt::LeftButton);
    pump_until([&] { return !texts_under(page->custom_list).contains("My Cool Fx2B"); }, 1s);
    EXPECT_FALSE(texts_under(page->custom_list).contains("My Cool Fx2B"));
    EXPECT_FALSE(std::filesystem::exists(folder / "my_cool_fx2b.frag"));
    EXPECT_EQ(f.settings().custom_shaders().size(), 1u);
    EXPECT_EQ(f.settings().mode(), "solid_black");
    EXPECT_EQ(f.settings().monitor_settings()["monitor_2"]["mode"], "solid_black");
    EXPECT_EQ(f.actions.messages.back(),
              "Deleted My Cool Fx2B; where it was in use, overlays now show Solid Black");
}

// A deleted row keeps its place until the page is left: the next row's ✕
// does not slide under the pointer that just clicked.
TEST(EffectsPage, DeletedRowKeepsItsPlaceUntilThePageIsLeft) {
    SettingsFixture f(R"({"custom_shaders": [{"name": "First", "filename": "first.glsl"},
                                             {"name": "Second", "filename": "second.glsl"}]})");
    for (const char* file : {"first.glsl", "second.glsl"}) write_file(f.settings().custom_shader_dir() / file, GOOD_SHADER);
    auto page = f.page<EffectsPage>();
    page->resize(1000, 700);
    page->show();
    QApplication::processEvents();
    auto button_named = [&](const QString& name) -> QAbstractButton* {
        for (auto* b : page->custom_list->findChildren<QAbstractButton*>())
            if (b->accessibleName() == name) return b;
        return nullptr;
    };
    const QPoint second_before = button_named("Delete Second")->mapTo(page->custom_list, QPoint(0, 0));
    f.dialogs.answers = {true};
    QTest::mouseClick(button_named("Delete First"), Qt::LeftButton);
    ASSERT_TRUE(pump_until([&] { return button_named("Delete First") == nullptr; }, 2s));
    QApplication::processEvents();
    EXPECT_EQ(button_named("Delete Second")->mapTo(page->custom_list, QPoint(0, 0)).y(), second_before.y());
    EXPECT_TRUE(texts_under(page->custom_list).contains("Deleted \u201cFirst\u201d"));
    page->page_hidden();
    QApplication::processEvents();
    EXPECT_FALSE(texts_under(page->custom_list).contains("Deleted \u201cFirst\u201d"));
    EXPECT_LT(button_named("Delete Second")->mapTo(page->custom_list, QPoint(0, 0)).y(), second_before.y());
}

// Scrolled to its end with the picture card shown, "Use" on a user effect
// hides the card without sliding the rows under the pointer.
TEST(EffectsPage, UsingAUserEffectDoesNotMoveTheRowsUnderThePointer) {
    SettingsFixture f(R"({"mode": "custom_image",
                          "custom_shaders": [{"name": "Mine", "filename": "mine.glsl"}]})");
    write_file(f.settings().custom_shader_dir() / "mine.glsl", GOOD_SHADER);
    auto page = f.page<EffectsPage>();
    page->resize(1000, 600);
    page->show();
    QApplication::processEvents();
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    QApplication::processEvents();
    QAbstractButton* use = nullptr;
    for (auto* b : page->custom_list->findChildren<QAbstractButton*>())
        if (b->accessibleName() == "Use Mine") use = b;
    ASSERT_NE(use, nullptr);
    const QPoint before = use->mapTo(page.get(), QPoint(0, 0));
    QTest::mousePress(use, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(f.settings().mode(), "mine");
    EXPECT_TRUE(page->image_card->isHidden());
    EXPECT_EQ(use->mapTo(page.get(), QPoint(0, 0)), before);
}

// A shader that does not compile is still imported, and says so at once with
// the first error and its line in the user's file.
TEST(EffectsPage, ImportedShaderIsCompiledAtOnce) {
    SettingsFixture f;
    auto page = f.page<EffectsPage>();
    const auto source = f.folder() / "source";
    std::filesystem::create_directories(source);
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"good_one.glsl", "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n",
         "Imported: Good One"},
        {"broken_one.glsl", "#version 330 core\nout vec4 c;\n\nvoid main() {\n  c = vec4(1.0) +;\n}\n",
         "Imported: Broken One, but it does not compile: line 5: "},
        // The Shadertoy form counts lines as the file does, behind its prelude.
        {"toy_one.glsl", "void mainImage(out vec4 o, in vec2 p) {\n  o = undefined_thing;\n}\n",
         "Imported: Toy One, but it does not compile: line 2: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write_file(source / c.file, c.text);
        f.dialogs.paths = {QString::fromStdString((source / c.file).string())};
        QTest::mouseClick(page->import_button, Qt::LeftButton);
        ASSERT_FALSE(f.actions.messages.empty());
        EXPECT_EQ(f.actions.messages.back().rfind(c.message, 0), 0u) << f.actions.messages.back();
        EXPECT_TRUE(std::filesystem::exists(f.settings().custom_shader_dir() / c.file));
    }
    EXPECT_EQ(f.settings().custom_shaders().size(), 3u);
}

// A listed user effect that does not compile says why and cannot be used
// until its file is fixed; an edit of the file is noticed while the page
// shows, and showing the page checks again.
TEST(EffectsPage, BrokenUserEffectSaysWhyAndCannotBeUsedUntilFixed) {
    SettingsFixture f(R"({"custom_shaders": [{"name": "Broken Shader", "filename": "broken_shader.frag"},
                                            {"name": "Fine", "filename": "fine.frag"}]})");
    const auto folder = f.settings().custom_shader_dir();
    const std::string good = GOOD_SHADER;
    write_file(folder / "broken_shader.frag", "#version 330 core\nout vec4 c;\n\nvoid main() {\n  c = vec4(1.0) +;\n}\n");
    write_file(folder / "fine.frag", good);
    auto page = f.page<EffectsPage>();
    auto use_of = [&](const QString& name) {
        for (auto* b : page->custom_list->findChildren<ui::GlossyButton*>())
            if (b->accessibleName() == "Use " + name) return b;
        return static_cast<ui::GlossyButton*>(nullptr);
    };
    auto errors = [&] {
        QStringList texts;
        for (auto* label : page->custom_list->findChildren<QLabel*>())
            if (label->property("compile_problem").toBool()) texts << label->text();
        return texts;
    };
    ASSERT_TRUE(use_of("Broken Shader") && use_of("Fine"));
    EXPECT_FALSE(use_of("Broken Shader")->isEnabled());
    EXPECT_TRUE(use_of("Fine")->isEnabled());
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].startsWith("does not compile: line 5: ")) << errors()[0].toStdString();
    EXPECT_EQ(use_of("Broken Shader")->accessibleDescription(), "Broken Shader " + errors()[0]);
    QTest::mousePress(use_of("Broken Shader"), Qt::LeftButton);
    EXPECT_EQ(f.settings().mode(), "particles");

    // Fixed in place while the page shows.
    write_file(folder / "broken_shader.frag", good + "\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return use_of("Broken Shader") && use_of("Broken Shader")->isEnabled(); }, 10000));
    EXPECT_TRUE(errors().isEmpty());
    // A listed effect whose file has gone cannot be used either.
    std::filesystem::remove(folder / "broken_shader.frag");
    EXPECT_TRUE(QTest::qWaitFor([&] { return use_of("Broken Shader") && !use_of("Broken Shader")->isEnabled(); }, 10000));
    // Broken again while the page is away: showing it checks again.
    page->page_hidden();
    write_file(folder / "fine.frag", "void main() { nope }");
    page->page_shown();
    ASSERT_TRUE(use_of("Fine"));
    EXPECT_FALSE(use_of("Fine")->isEnabled());
}

TEST(EffectsPage, PictureCardRefusesBadPicturesAndKeepsTheStoredOne) {
    SettingsFixture f(R"({"mode": "custom_image"})");
    const auto good = f.folder() / "good.png";
    QImage(40, 20, QImage::Format_RGB32).save(QString::fromStdString(good.string()));
    const auto not_image = f.folder() / "not_image.png";
    write_file(not_image, "plain text");
    auto page = f.page<EffectsPage>();
    EXPECT_FALSE(page->image_card->isHidden());
    EXPECT_EQ(page->image_path_label->text(), "No image selected");
    EXPECT_TRUE(page->image_problem_label->isHidden());
    struct Case {
        std::string path;
        bool accepted;
    };
    const Case cases[] = {{good.string(), true},
                          {(f.folder() / "gone.png").string(), false},
                          {not_image.string(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        f.dialogs.paths = {QString::fromStdString(c.path)};
        QTest::mousePress(page->choose_image_button, Qt::LeftButton);
        // A refused file is said at once, and the good picture stays.
        EXPECT_EQ(f.settings().custom_image_path(), good.string());
        EXPECT_EQ(page->image_path_label->text().toStdString(), good.string());
        EXPECT_EQ(page->image_problem_label->isHidden(), c.accepted);
        if (!c.accepted) {
            EXPECT_NE(page->image_problem_label->text().indexOf(
                          QString::fromStdString(std::filesystem::path(c.path).filename().string())),
                      -1);
        }
        EXPECT_FALSE(page->image_clear_button->isHidden());
    }
    // A stored picture that cannot be shown says so and keeps its clear button.
    f.bridge().set("custom_image_path", not_image.string());
    EXPECT_FALSE(page->image_problem_label->isHidden());
    EXPECT_FALSE(page->image_clear_button->isHidden());
    f.bridge().set("custom_image_path", good.string());
    EXPECT_TRUE(page->image_problem_label->isHidden());
    EXPECT_EQ(f.dialogs.titles.back(), "Choose image");
    f.dialogs.paths = {std::nullopt};
    QTest::mousePress(page->choose_image_button, Qt::LeftButton);
    EXPECT_EQ(f.settings().custom_image_path(), good.string());
    QTest::mouseClick(page->image_clear_button, Qt::LeftButton);
    EXPECT_EQ(f.settings().custom_image_path(), "");
    EXPECT_EQ(page->image_path_label->text(), "No image selected");
    EXPECT_TRUE(page->image_clear_button->isHidden());
    EXPECT_EQ(f.settings().mode(), "custom_image");

    // The fit choice: stretch by default, each choice stored as its key.
    EXPECT_EQ(page->fit_dropdown->get(), "Stretch");
    EXPECT_EQ(page->fit_dropdown->values(), (QStringList{"Stretch", "Fill", "Fit", "Center"}));
    page->fit_dropdown->pick("Fill");
    EXPECT_EQ(f.settings().get("custom_image_fit"), "fill");
    page->fit_dropdown->pick("Center");
    EXPECT_EQ(f.settings().get("custom_image_fit"), "center");
    EXPECT_EQ(f.page<EffectsPage>()->fit_dropdown->get(), "Center");

    // An image chosen while another mode is current is stored; the card stays hidden.
    page->_select_mode("linescape");
    EXPECT_TRUE(page->image_card->isHidden());
    f.dialogs.paths = {QString::fromStdString(good.string())};
    page->_pick_image();
    EXPECT_EQ(f.settings().custom_image_path(), good.string());
    EXPECT_TRUE(page->image_card->isHidden());
}

}  // namespace
}  // namespace orbalune::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
