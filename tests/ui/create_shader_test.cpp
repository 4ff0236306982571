// The Create Own Shader page: pointer edits on the canvas, undo and redo,
// the parameter panel, the preview scratch file and Save as Effect.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <set>
#include <thread>

#include "effects/shader_forms.h"
#include "shader_graph/compiler.h"
#include "support/ui/window_fixture.h"
#include "ui/graph_editor/add_node_menu.h"
#include "ui/kit/glossy_slider.h"
#include "ui/kit/glossy_button.h"
#include "ui/pages/create_shader/composer.h"
#include "ui/pages/create_shader/create_shader_page.h"

namespace orbalune::testing {
namespace {

namespace fs = std::filesystem;
namespace sg = shader_graph;
using ui::CreateShaderPage;
using ui::create_shader::scratch_path;

void press(QWidget* w, QPointF at) { QTest::mousePress(w, Qt::LeftButton, {}, at.toPoint()); }
void drag(QWidget* w, QPointF from, QPointF to) {
    press(w, from);
    QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to.toPoint());
}

// Socket positions from a node's place: inputs on the left edge, outputs on
// the right, one 20 px row each under the 26 px header.
QPointF input_at(const sg::Node& n, int i) { return {n.pos.x, n.pos.y + 36 + i * 20}; }
QPointF output_at(const sg::Node& n, int i) { return {n.pos.x + 172, n.pos.y + 36 + i * 20}; }

struct PageFixture {
    SettingsFixture f;
    std::unique_ptr<CreateShaderPage> page = f.page<CreateShaderPage>();
    ui::graph_editor::GraphDocument& doc = page->document();
    fs::path folder = f.settings().custom_shader_dir();

    const sg::Node& node(const std::string& id) { return *doc.find(id); }
    std::string scratch() { return read_file(scratch_path(folder)); }
    void add(const std::string& type) {
        page->open_add_menu();
        auto* entry = page->add_menu()->findChild<QAbstractButton*>(QString::fromStdString("add_" + type));
        ASSERT_NE(entry, nullptr) << type;
        entry->click();
    }
};

TEST(GraphEditor, ScriptedEditsChangeGraphAndShaderAndUndoBackToTheStart) {
    PageFixture p;
    QWidget* canvas = p.page->canvas();
    const sg::Graph start = p.doc.graph();

    // Added nodes take the next id, selected, each where it covers no other
    // node: the usual place of its number when that is free, else the next
    // free one (n101's usual place holds a node of the starting graph).
    const auto overlaps = [&] {
        std::vector<std::string> pairs;
        const auto& nodes = p.doc.graph().nodes;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (std::size_t j = i + 1; j < nodes.size(); ++j)
                if (ui::graph_editor::node_geometry(nodes[i]).rect.intersects(
                        ui::graph_editor::node_geometry(nodes[j]).rect))
                    pairs.push_back(nodes[i].id + "/" + nodes[j].id);
        return pairs;
    };
    p.add("number");
    p.add("sine");
    p.add("number");
    EXPECT_EQ(overlaps(), std::vector<std::string>{});
    EXPECT_EQ(p.node("n101").pos, (sg::Position{80, 60}));
    EXPECT_EQ(p.doc.selection(), "n103");
    EXPECT_NE(p.scratch().find("float _nn102_out = _nn102Fn(0.0000, 1.0000"), std::string::npos);

    // Dragging n103 by its header moves it.
    const sg::Position was = p.node("n103").pos;
    const QPoint header(static_cast<int>(was.x) + 20, static_cast<int>(was.y) + 5);
    drag(canvas, header, header + QPoint(460, 390));
    EXPECT_EQ(p.node("n103").pos, (sg::Position{was.x + 460, was.y + 390}));
    // A keyboard step on its slider stores the value (1 + 1 % of the range).
    auto* slider = p.page->parameter_panel()->findChild<ui::GlossySlider*>("slider_value");
    ASSERT_NE(slider, nullptr);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_NEAR(*p.node("n103").params.number("value"), 1.1, 1e-9);

    // Wire n101 into the sine's input, then rewire that socket from n103.
    drag(canvas, output_at(p.node("n101"), 0), input_at(p.node("n102"), 0));
    EXPECT_NE(p.scratch().find("_nn102Fn(1.0000, 1.0000"), std::string::npos);
    const std::size_t wires = p.doc.graph().edges.size();
    drag(canvas, output_at(p.node("n103"), 0), input_at(p.node("n102"), 0));
    EXPECT_EQ(p.doc.graph().edges.size(), wires);
    EXPECT_EQ(p.doc.graph().edges.back(), (sg::Wire{"n103", "out", "n102", "a"}));
    EXPECT_NE(p.scratch().find("_nn102Fn(1.1000, 1.0000"), std::string::npos);

    // A vec2 output on a float input is refused with its message; a wire
    // into the node itself is ignored; a release on empty canvas adds nothing.
    const sg::Graph before_refused = p.doc.graph();
    drag(canvas, output_at(p.node("uv1"), 0), input_at(p.node("n102"), 1));
    ASSERT_FALSE(p.f.actions.messages.empty());
    EXPECT_EQ(p.f.actions.messages.back(), "Can't connect vec2 to float");
    drag(canvas, output_at(p.node("n102"), 0), input_at(p.node("n102"), 2));
    drag(canvas, output_at(p.node("n102"), 0), {1500, 1500});
    EXPECT_EQ(p.doc.graph(), before_refused);

    // The delete mark removes n103 and its wire; the sine falls back to its slider.
    press(canvas, {p.node("n103").pos.x + 160, p.node("n103").pos.y + 13});
    QTest::mouseRelease(canvas, Qt::LeftButton);
    EXPECT_EQ(p.doc.find("n103"), nullptr);
    EXPECT_EQ(p.doc.graph().edges.size(), wires - 1);
    EXPECT_NE(p.scratch().find("_nn102Fn(0.0000, 1.0000"), std::string::npos);
    // A press on a wire removes it: the middle of uv1 -> warp1.
    const sg::Graph edited = p.doc.graph();
    press(canvas, (output_at(p.node("uv1"), 0) + input_at(p.node("warp1"), 0)) / 2);
    QTest::mouseRelease(canvas, Qt::LeftButton);
    EXPECT_EQ(p.doc.graph().edges.size(), edited.edges.size() - 1);
    // Delete key on the selected node.
    p.doc.select("n101");
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(p.doc.find("n101"), nullptr);
    const sg::Graph last = p.doc.graph();
    const std::string last_text = p.scratch();

    // Undo every step (Ctrl+Z) back to the start; redo (Ctrl+Shift+Z) all again.
    while (p.doc.undo_stack().canUndo()) QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(p.doc.graph(), start);
    EXPECT_EQ(p.scratch(), sg::compose_graph(start, "Preview"));
    while (p.doc.undo_stack().canRedo())
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(p.doc.graph(), last);
    EXPECT_EQ(p.scratch(), last_text);
}

TEST(GraphEditor, ACycleKeepsBothWiresShowsTheMessageAndKeepsTheLastGoodScratch) {
    PageFixture p;
    p.add("add");
    p.add("multiply");
    QWidget* canvas = p.page->canvas();
    drag(canvas, output_at(p.node("n101"), 0), input_at(p.node("n102"), 0));
    const std::string good = p.scratch();
    drag(canvas, output_at(p.node("n102"), 0), input_at(p.node("n101"), 0));
    EXPECT_EQ(p.doc.graph().edges.size(), 8u);
    EXPECT_EQ(p.f.actions.messages.back(), sg::CYCLE_MESSAGE);
    EXPECT_EQ(p.scratch(), good);
    // A slider step on a node of the cycle shows the message again.
    p.doc.select("n101");
    p.f.actions.messages.clear();
    QTest::keyClick(p.page->parameter_panel()->findChild<ui::GlossySlider*>("slider_b"), Qt::Key_Right);
    EXPECT_EQ(p.f.actions.messages, std::vector<std::string>{std::string(sg::CYCLE_MESSAGE)});
    // Saving refuses too and writes nothing.
    p.f.dialogs.texts.push_back("Loop");
    p.page->_composer_save_as_effect();
    EXPECT_EQ(p.f.actions.messages.back(), sg::CYCLE_MESSAGE);
    EXPECT_FALSE(fs::exists(p.folder / "loop.glsl"));
}

TEST(GraphEditor, SliderStepsOfOneDragAreOneUndoStep) {
    PageFixture p;
    auto* slider = p.page->parameter_panel()->findChild<ui::GlossySlider*>("slider_scale");
    ASSERT_NE(slider, nullptr);
    const int before = p.doc.undo_stack().count();
    for (int i = 0; i < 5; ++i) QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(p.doc.undo_stack().count(), before + 1);
    p.doc.undo_stack().undo();
    EXPECT_EQ(p.doc.graph(), sg::default_graph());
}

TEST(GraphEditor, AWireIsMadeFromTheKeyboardByPickingAnOutputThenAnInput) {
    PageFixture p;
    auto* canvas = p.page->canvas();
    using Ref = ui::graph_editor::GraphCanvas::SocketRef;
    // O on the audio node picks its first output, again the next one.
    p.doc.select("audio1");
    QTest::keyClick(canvas, Qt::Key_O);
    ASSERT_TRUE(canvas->picked_output().has_value());
    EXPECT_EQ(*canvas->picked_output(), (Ref{"audio1", "bass"}));
    QTest::keyClick(canvas, Qt::Key_O);
    EXPECT_EQ(*canvas->picked_output(), (Ref{"audio1", "mid"}));
    // I on the vignette picks the first input of the same type, past col and uv.
    p.doc.select("vig1");
    QTest::keyClick(canvas, Qt::Key_I);
    EXPECT_EQ(*canvas->picked_input(), (Ref{"vig1", "strength"}));
    const auto before = p.doc.graph().edges.size();
    const std::string shader_before = p.scratch();
    QTest::keyClick(canvas, Qt::Key_Return);
    ASSERT_EQ(p.doc.graph().edges.size(), before + 1);
    EXPECT_EQ(p.doc.graph().edges.back(), (sg::Wire{"audio1", "mid", "vig1", "strength"}));
    EXPECT_FALSE(canvas->picked_output().has_value());
    EXPECT_NE(p.scratch(), shader_before);  // recompiled with the new wire

    // Types are checked as for a dragged wire: vec2 into float is refused.
    p.doc.select("uv1");
    QTest::keyClick(canvas, Qt::Key_O);
    p.doc.select("vig1");
    QTest::keyClick(canvas, Qt::Key_I);
    EXPECT_EQ(*canvas->picked_input(), (Ref{"vig1", "uv"}));
    QTest::keyClick(canvas, Qt::Key_I);
    EXPECT_EQ(*canvas->picked_input(), (Ref{"vig1", "strength"}));
    QTest::keyClick(canvas, Qt::Key_Enter);
    EXPECT_EQ(p.doc.graph().edges.size(), before + 1);
    EXPECT_EQ(p.f.actions.messages.back(), "Can't connect vec2 to float");
    // Escape drops the picks; Enter then makes nothing.
    p.doc.select("out1");
    QTest::keyClick(canvas, Qt::Key_O);
    EXPECT_FALSE(canvas->picked_output().has_value());  // the output node has no output socket
    p.doc.select("warp1");
    QTest::keyClick(canvas, Qt::Key_O);
    EXPECT_TRUE(canvas->picked_output().has_value());
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_FALSE(canvas->picked_output().has_value());
    EXPECT_EQ(p.doc.graph().edges.size(), before + 1);
    // Undo takes the keyboard wire back like any other edit.
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(p.doc.graph(), sg::default_graph());
}

TEST(GraphEditor, OddStatesCompileAsTheCompilerSaysAndOnlyTheScratchIsWritten) {
    PageFixture p;
    sg::Graph graph = sg::default_graph();
    graph.nodes.push_back({"x1", "no_such_type", {}, {600, 500}});
    graph.edges.push_back({"x1", "out", "vig1", "col"});
    graph.nodes[3].params.set("scale", std::nan(""));
    graph.nodes.push_back({"out2", "output", {}, {900, 600}});
    p.doc.restore({graph, std::string("smoke1")}, ui::graph_editor::ALL);
    EXPECT_EQ(p.scratch(), sg::compose_graph(graph, "Preview"));
    // The unknown node is drawn (so it can be deleted), the panel shows the default.
    ASSERT_NE(p.page->canvas()->geometry_of("x1"), nullptr);
    EXPECT_EQ(p.page->parameter_panel()->findChild<QLabel*>("value_scale")->text(), "1.50");
    p.doc.delete_node("x1");
    EXPECT_EQ(p.doc.find("x1"), nullptr);

    // Labels with line breaks, "*/" and great length stay one comment line;
    // the file name is cut to a length file systems take.
    const QString label = QString("two\nlines */ ") + QString(5000, 'x');
    p.f.dialogs.texts.push_back(label);
    p.page->_composer_save_as_effect();
    const Json list = p.f.settings().custom_shaders();
    ASSERT_EQ(list.size(), 1u);
    const std::string text = read_file(p.folder / list[0]["filename"].get<std::string>());
    EXPECT_EQ(classify_shader(text), ShaderForm::main_form);
    EXPECT_EQ(text.find("*/"), std::string::npos);
    EXPECT_EQ(list[0]["filename"], "two_lines_" + std::string(110, 'x') + ".glsl");
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(p.folder)) files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"_graph_preview.glsl", list[0]["filename"].get<std::string>()}));
}

TEST(GraphEditor, DraggingEmptySpacePansTheCanvas) {
    PageFixture p;
    p.page->resize(1180, 1400);
    p.page->show();
    QApplication::processEvents();
    QScrollArea* scroller = p.page->canvas_scroller();
    // The view opens on the graph's top-left corner, a small margin round it.
    double left = 1e9, top = 1e9;
    for (const auto& node : p.doc.graph().nodes) {
        left = std::min(left, node.pos.x);
        top = std::min(top, node.pos.y);
    }
    const QPoint start(static_cast<int>(left) - 24, static_cast<int>(top) - 24);
    EXPECT_EQ(QPoint(scroller->horizontalScrollBar()->value(), scroller->verticalScrollBar()->value()),
              start);
    drag(p.page->canvas(), {1500, 1200}, {1300, 1000});
    EXPECT_EQ(scroller->horizontalScrollBar()->value(), start.x() + 200);
    EXPECT_EQ(scroller->verticalScrollBar()->value(), start.y() + 200);
    EXPECT_EQ(p.doc.graph(), sg::default_graph());
    // Reset brings the view back to the graph.
    QTest::mouseClick(p.page->reset_button, Qt::LeftButton);
    EXPECT_EQ(QPoint(scroller->horizontalScrollBar()->value(), scroller->verticalScrollBar()->value()),
              start);
}

// The canvas keeps its last picture between edits: after every edit a repaint
// must show what a fresh canvas of the same graph shows, also while a wire
// is being dragged over the kept picture.
TEST(GraphEditor, RepaintsAfterEditsMatchAFreshCanvas) {
    PageFixture p;
    p.page->resize(1180, 1400);
    p.page->show();
    QApplication::processEvents();
    // What the scroll area shows of the canvas, as a real repaint asks for.
    const QRect band = p.page->canvas()->visibleRegion().boundingRect();
    ASSERT_FALSE(band.isEmpty());
    auto picture = [&](CreateShaderPage& page) {
        QImage image(band.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        page.canvas()->render(&painter, QPoint(), QRegion(band));
        return image;
    };
    auto fresh_picture = [&] {
        PageFixture fresh;
        fresh.doc.restore(p.doc.state(), ui::graph_editor::REDRAW);
        return picture(*fresh.page);
    };
    auto same_as_fresh = [&] { return picture(*p.page) == fresh_picture(); };
    const QImage start = picture(*p.page);
    EXPECT_TRUE(same_as_fresh());
    press(p.page->canvas(), {p.node("smoke1").pos.x + 60, p.node("smoke1").pos.y + 12});
    QTest::mouseRelease(p.page->canvas(), Qt::LeftButton);
    EXPECT_TRUE(same_as_fresh()) << "selection";
    p.doc.nudge_node("smoke1", 40, 30);
    EXPECT_TRUE(same_as_fresh()) << "move";
    p.doc.delete_wire(0);
    EXPECT_TRUE(same_as_fresh()) << "delete wire";
    p.add("time");
    EXPECT_TRUE(same_as_fresh()) << "add node";

    // A wire drag paints its dashed line over the kept picture and leaves
    // nothing behind once released on empty canvas.
    const sg::Node& source = p.node("smoke1");
    const QPointF from = output_at(source, 0);
    press(p.page->canvas(), from);
    QMouseEvent move(QEvent::MouseMove, from + QPointF(40, 120), p.page->canvas()->mapToGlobal(from),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.page->canvas(), &move);
    EXPECT_NE(picture(*p.page), fresh_picture());
    QTest::mouseRelease(p.page->canvas(), Qt::LeftButton, {}, (from + QPointF(40, 120)).toPoint());
    EXPECT_TRUE(same_as_fresh()) << "after the wire drag";

    while (p.doc.undo_stack().canUndo()) p.doc.undo_stack().undo();
    EXPECT_EQ(picture(*p.page), start);
}

TEST(ParameterPanel, ValuesWiredMarksAndColours) {
    PageFixture p;
    auto value_text = [&](const char* name) {
        auto* label = p.page->parameter_panel()->findChild<QLabel*>(QString("value_") + name);
        return label ? label->text() : QString("<none>");
    };
    struct Case {
        const char* type;
        const char* param;
        const char* shown;
    };
    for (const Case& c : {Case{"kaleido", "sides", "6"}, Case{"swirl", "strength", "1.50"},
                          Case{"rings", "speed", "2"}}) {
        p.add(c.type);
        EXPECT_EQ(value_text(c.param), c.shown) << c.type;
    }
    // rings' speed stays a whole number on screen while storing fractions.
    QTest::keyClick(p.page->parameter_panel()->findChild<ui::GlossySlider*>("slider_speed"), Qt::Key_Right);
    EXPECT_NEAR(*p.doc.selected_node()->params.number("speed"), 2.05, 1e-9);
    EXPECT_EQ(value_text("speed"), "2");

    // The warp's amount is wired from the audio bass.
    p.doc.select("warp1");
    const auto labels = p.page->parameter_panel()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](QLabel* l) { return l->text() == "Amount  (wired)"; }));
    p.doc.select("uv1");
    EXPECT_NE(p.page->parameter_panel()->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(p.page->parameter_panel()->findChildren<QLabel*>().back()->text(),
              "No parameters -- wire this node's sockets instead.");
    p.doc.select(std::nullopt);
    EXPECT_EQ(p.page->parameter_panel()->findChild<QLabel*>()->text(),
              "Select a node on the canvas to edit its parameters");

    // The colour chooser: a pick is stored as #rrggbb, a cancel changes nothing.
    p.doc.select("smoke1");
    auto* swatch = p.page->parameter_panel()->findChild<QAbstractButton*>("swatch_color2");
    ASSERT_NE(swatch, nullptr);
    p.f.dialogs.colors.push_back(QColor(255, 0, 16));
    p.f.dialogs.colors.push_back(std::nullopt);
    swatch->click();
    EXPECT_EQ(*p.doc.find("smoke1")->params.text("color2"), "#ff0010");
    EXPECT_NE(p.scratch().find("vec3(1.0000, 0.0000, 0.0627)"), std::string::npos);
    swatch->click();
    EXPECT_EQ(*p.doc.find("smoke1")->params.text("color2"), "#ff0010");
    EXPECT_EQ(p.f.dialogs.titles.back(), "Choose color");
}

TEST(AddMenu, OutputIsOfferedOnlyWithoutAnOutputNode) {
    PageFixture p;
    p.page->open_add_menu();
    EXPECT_EQ(p.page->add_menu()->findChild<QAbstractButton*>("add_output"), nullptr);
    EXPECT_NE(p.page->add_menu()->findChild<QAbstractButton*>("add_smoke"), nullptr);
    auto headings = p.page->add_menu()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(headings.begin(), headings.end(), [](QLabel* l) { return l->text() == "OUTPUT"; }));
    p.page->add_menu()->close();
    p.doc.delete_node("out1");  // not reachable from the canvas; the model allows it
    p.add("output");
    EXPECT_EQ(p.doc.graph().nodes.back().type, "output");
}

TEST(SaveAsEffect, NamesFilesEntriesAndMessages) {
    PageFixture p;
    struct Case {
        std::optional<QString> answer;
        const char* file;  // nullptr: nothing saved
        const char* name;
    };
    const Case cases[] = {
        {"My Effect!", "my_effect.glsl", "My Effect!"},
        {"  My Effect!  ", "my_effect_1.glsl", "My Effect!"},
        {"my effect", "my_effect_2.glsl", "my effect"},
        {"!!!", "custom_effect.glsl", "!!!"},
        {"__Café au lait__", "caf_au_lait.glsl", "__Café au lait__"},
        {"_graph_preview", "graph_preview.glsl", "_graph_preview"},
        {"   ", nullptr, nullptr},
        {std::nullopt, nullptr, nullptr},
    };
    std::size_t listed = 0;
    for (const Case& c : cases) {
        p.f.actions.messages.clear();
        p.f.dialogs.texts.push_back(c.answer);
        p.page->_composer_save_as_effect();
        const Json list = p.f.settings().custom_shaders();
        if (c.file == nullptr) {
            EXPECT_TRUE(p.f.actions.messages.empty());
            EXPECT_EQ(list.size(), listed);
            continue;
        }
        ++listed;
        ASSERT_EQ(list.size(), listed) << c.file;
        EXPECT_EQ(list.back()["filename"], c.file);
        EXPECT_EQ(list.back()["name"], c.name);
        EXPECT_EQ(p.f.actions.messages, std::vector<std::string>{std::string("Saved: ") + c.name});
        EXPECT_EQ(read_file(p.folder / c.file), sg::compose_graph(p.doc.graph(), c.name));
    }
    EXPECT_EQ(p.f.dialogs.titles.back(), "Save Effect");
    // Listed in the file too, not only in memory.
    EXPECT_NE(p.f.file_text().find("custom_effect.glsl"), std::string::npos);

    // A label that names mainImage, or would end the comment, leaves the file
    // in the main form.
    p.f.dialogs.texts.push_back("my mainImage */ effect");
    p.page->_composer_save_as_effect();
    const std::string text = read_file(p.folder / "my_mainimage_effect.glsl");
    EXPECT_EQ(classify_shader(text), ShaderForm::main_form);

    // Without an output node: the message, no dialog.
    p.doc.delete_node("out1");
    const auto dialogs = p.f.dialogs.titles.size();
    p.page->_composer_save_as_effect();
    EXPECT_EQ(p.f.actions.messages.back(), "Add an Output node and wire something into it first");
    EXPECT_EQ(p.f.dialogs.titles.size(), dialogs);
}

TEST(SaveAsEffect, AFolderThatCannotBeWrittenShowsAMessageAndChangesNothing) {
    PageFixture p;
    // A file where the user shader folder should be: nothing can be made in it.
    fs::remove_all(p.folder);
    std::ofstream(p.folder) << "not a folder";
    const std::string settings_before = p.f.file_text();
    p.f.dialogs.texts.push_back("Blocked");
    p.page->_composer_save_as_effect();
    ASSERT_FALSE(p.f.actions.messages.empty());
    EXPECT_NE(p.f.actions.messages.back().find("Couldn't save"), std::string::npos);
    EXPECT_EQ(p.f.file_text(), settings_before);
    EXPECT_EQ(read_file(p.folder), "not a folder");
}

TEST(Scratch, AReaderNeverSeesAHalfWrittenFile) {
    PageFixture p;
    p.page->_composer_recompile_and_preview();
    const fs::path path = scratch_path(p.folder);
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!stop) {
            std::ifstream in(path, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.rfind("//", 0) != 0 || text.size() < 2 || text.substr(text.size() - 2) != "}\n") ++torn;
            ++reads;
        }
    });
    // Every rewrite changes the text.
    for (int i = 0; i < 200; ++i) p.doc.set_param("vig1", "strength", i % 2 ? 0.25 : 1.0 + i * 1e-3);
    stop = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(read_file(path), sg::compose_graph(p.doc.graph(), "Preview"));
}

// Handles the toolkit's events until the condition holds or time runs out.
bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

TEST(ComposerPreview, StartsAfterEnteringAnimatesFollowsEditsAndStopsOnLeaving) {
    using namespace std::chrono_literals;
    PageFixture p;
    p.page->resize(1180, 1400);
    p.page->show();
    p.page->page_shown();
    EXPECT_EQ(p.page->preview(), nullptr);  // not before the start delay
    ASSERT_TRUE(pump_until([&] { return p.page->preview() != nullptr; }, 2s));
    ui::PreviewManager& manager = p.page->preview()->manager();
    ASSERT_TRUE(pump_until([&] { return manager.frames_drawn() >= 3; }, 30s));
    const double time = manager.effect_time();
    ASSERT_TRUE(pump_until([&] { return manager.effect_time() > time; }, 10s));
    EXPECT_EQ(read_file(scratch_path(p.folder)), sg::compose_graph(p.doc.graph(), "Preview"));

    // An edit that turns the picture white shows in a later frame.
    p.doc.delete_wire(p.doc.graph().edges.size() - 1);  // vig1 -> out1
    p.add("color_const");
    p.doc.set_param(p.doc.graph().nodes.back().id, "value", std::string("#ffffff"));
    const std::string white = p.doc.graph().nodes.back().id;
    p.doc.connect_sockets({white, "out", "out1", "col"});
    ASSERT_TRUE(pump_until(
        [&] {
            const QImage frame = manager.frame();
            return !frame.isNull() && qGray(frame.pixel(frame.width() / 2, frame.height() / 2)) > 200;
        },
        30s));

    p.page->page_hidden();
    EXPECT_EQ(p.page->preview(), nullptr);
}

}  // namespace
}  // namespace orbalune::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
