#include "ui/pages/create_shader/create_shader_page.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "shader_graph/node_types.h"
#include "ui/graph_editor/add_node_menu.h"
#include "ui/kit/card.h"
#include "ui/kit/drawing.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/glossy_button.h"
#include "ui/kit/glossy_dropdown.h"
#include "ui/kit/glossy_slider.h"
#include "ui/kit/scroll_style.h"
#include "ui/pages/create_shader/composer.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {

namespace sg = shader_graph;
using graph_editor::GraphCanvas;
using graph_editor::GraphDocument;

namespace {

QString qstr(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// Where the composer preview goes: a black frame with corner radius 12.
class PreviewPlaceholder : public QWidget {
public:
    explicit PreviewPlaceholder(QWidget* parent) : QWidget(parent) {
        setObjectName("composer_preview");
        setAccessibleName("Effect preview");
        setFixedSize(CreateShaderPage::PREVIEW_W, CreateShaderPage::PREVIEW_H);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// A 40×40 colour swatch that opens the colour chooser.
class ColorSwatch : public QAbstractButton {
public:
    ColorSwatch(const QColor& color, const QColor& border, QWidget* parent)
        : QAbstractButton(parent), color_(color), border_(border) {
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
    }
    void set_color(const QColor& color) {
        color_ = color;
        update();
    }
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : border_, 2));
        p.setBrush(color_);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    }

private:
    QColor color_;
    QColor border_;
};

// The canvas's frame: a `card` rounded frame that draws the focus ring in
// its 2-pixel margin while the canvas has the keyboard focus.
class CanvasFrame : public Card {
public:
    CanvasFrame(const Look& look, QWidget* parent = nullptr)
        : Card(look[Role::card], look[Role::card], 12, parent), ring_(look[Role::accent]) {}
    void watch(QWidget* canvas) {
        canvas_ = canvas;
        canvas->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == canvas_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            update();
        return Card::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent* event) override {
        Card::paintEvent(event);
        if (canvas_ == nullptr || !keyboard_focus(canvas_)) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ring_, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 11, 11);
    }

private:
    QWidget* canvas_ = nullptr;
    QColor ring_;
};

bool whole(double v) { return std::floor(v) == v; }

// Shown without decimals when the range and default are whole numbers.
QString slider_text(const sg::SliderParam& slider, double value) {
    const bool integral = whole(slider.min) && whole(slider.max) && whole(slider.default_value);
    return QString::number(value, 'f', integral ? 0 : 2);
}

bool is_wired(const sg::Graph& graph, const std::string& id, std::string_view socket) {
    for (const auto& w : graph.edges)
        if (w.to == id && w.to_socket == socket) return true;
    return false;
}

}  // namespace

CreateShaderPage::CreateShaderPage(PageContext context, QWidget* parent)
    : Page(context, "create_shader", "Create Own Shader",
           "Wire nodes together to build a custom animated effect -- generators, coordinate "
           "warps, masks, math and color nodes, all freely connectable",
           parent),
      own_session_(context.app.composer_session() != nullptr
                       ? nullptr
                       : std::make_unique<graph_editor::ComposerSession>()),
      session_(own_session_ ? *own_session_ : *context.app.composer_session()),
      doc_(session_.document) {
    const Palette& pal = palette();
    // This page's subtitle is long: it wraps in a narrow window rather than
    // widening the page past it.
    if (auto* subtitle = findChild<QLabel*>("hero_subtitle")) subtitle->setWordWrap(true);
    body()->setContentsMargins(28, 10, 28, 24);
    body()->setSpacing(0);

    // The page is reached from the Effects page, and leads back there.
    FlatStyle back_style{Qt::transparent, pal[Role::sidebar_hover], pal[Role::accent], Qt::transparent,
                         0, 8, ui_font(12, true), Qt::AlignLeft, 8};
    back_button = new FlatButton(QString::fromUtf8("\u2190  Back to Effects"), back_style);
    back_button->setObjectName("back_to_effects");
    back_button->setAccessibleName("Back to Effects");
    back_button->setFixedHeight(30);
    body()->addWidget(back_button, 0, Qt::AlignLeft);
    body()->addSpacing(8);

    // Toolbar.
    auto* toolbar = new QHBoxLayout();
    toolbar->setContentsMargins(0, 0, 0, 0);
    toolbar->setSpacing(0);
    add_button = new GlossyButton("+ Add Node", look().accent_rgb, 150, 36);
    add_button->setAccessibleName("Add Node");
    reset_button = new GlossyButton("Reset", QColor(140, 142, 155), 90, 36);
    reset_button->setAccessibleName("Reset graph");
    reset_button->setAccessibleDescription("Replaces the graph with the starting graph; Undo brings it back");
    toolbar->addWidget(add_button);
    toolbar->addSpacing(8);
    toolbar->addWidget(reset_button);
    FlatStyle history_style{pal[Role::card_hover], pal[Role::sidebar_hover], pal[Role::text], pal[Role::border],
                            1, 18, ui_font(12, true), Qt::AlignCenter, 12};
    undo_button = new FlatButton("Undo", history_style);
    undo_button->setObjectName("undo_button");
    undo_button->setFixedSize(72, 36);
    redo_button = new FlatButton("Redo", history_style);
    redo_button->setObjectName("redo_button");
    redo_button->setFixedSize(72, 36);
    toolbar->addSpacing(8);
    toolbar->addWidget(undo_button);
    toolbar->addSpacing(8);
    toolbar->addWidget(redo_button);
    toolbar->addSpacing(16);
    auto* hint = make_label(
        "Drag from a socket to wire it up. Click a wire to remove it. Drag empty space to pan.",
        pal[Role::text3], 10);
    // Wraps in a narrow window instead of widening the page.
    hint->setWordWrap(true);
    hint->setMinimumWidth(120);
    toolbar->addWidget(hint, 1);
    body()->addLayout(toolbar);
    body()->addSpacing(10);

    // The canvas, 2 px inside a `card` frame.
    auto* frame = new CanvasFrame(look());
    auto* frame_layout = new QVBoxLayout(frame);
    frame_layout->setContentsMargins(2, 2, 2, 2);
    scroller_ = new QScrollArea(frame);
    scroller_->setObjectName("graph_canvas_scroller");
    scroller_->setAccessibleName("Node graph");
    scroller_->setFrameShape(QFrame::NoFrame);
    // The canvas itself takes the focus (Tab goes straight to it).
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setFixedHeight(440);
    scroller_->setMinimumWidth(300);
    // The window's scroll style, with a horizontal bar to match: the canvas
    // pans both ways.
    scroller_->setStyleSheet(
        scroll_style_sheet(pal, pal[Role::card]) +
        QString("QScrollBar:horizontal { background: %1; height: 10px; margin: 2px; border: none; }"
                "QScrollBar::handle:horizontal { background: %2; border-radius: 3px; min-width: 30px; }"
                "QScrollBar::handle:horizontal:hover { background: %3; }"
                "QAbstractScrollArea::corner { background: %1; border: none; }")
            .arg(pal[Role::card].name(), pal[Role::border].name(), pal[Role::border_light].name()));
    canvas_ = new GraphCanvas(doc_, look(), scroller_);
    canvas_->set_scroller(scroller_);
    scroller_->setWidget(canvas_);
    frame->watch(canvas_);
    frame_layout->addWidget(scroller_);
    body()->addWidget(frame);
    body()->addSpacing(16);

    // Preview and save on the left, parameters on the right.
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
    row_ = row;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* left = new QVBoxLayout();
    left->setSpacing(0);
    placeholder_ = new PreviewPlaceholder(this);
    left->addWidget(placeholder_);
    left->addSpacing(16);
    save_button = new GlossyButton("Save as Effect", pal[Role::success], 270, 44);
    save_button->setAccessibleName("Save as Effect");
    left->addWidget(save_button);
    left->addStretch(1);
    row->addLayout(left);
    row->addSpacing(20);  // between the columns, or between the stacked parts
    auto* right = new QVBoxLayout();
    right->setSpacing(0);
    right->addWidget(make_label("Node Parameters", pal[Role::text], 14, true));
    right->addSpacing(10);
    panel_host_ = new QWidget(this);
    panel_host_->setObjectName("parameter_panel_host");
    auto* host_layout = new QVBoxLayout(panel_host_);
    host_layout->setContentsMargins(0, 0, 0, 0);
    right->addWidget(panel_host_);
    right->addStretch(1);
    row->addLayout(right, 1);
    body()->addLayout(row);

    connect(add_button, &GlossyButton::activated, this, &CreateShaderPage::open_add_menu);
    connect(reset_button, &GlossyButton::activated, this, [this] {
        doc_.reset();
        scroll_to_graph();
    });
    connect(save_button, &GlossyButton::activated, this, &CreateShaderPage::_composer_save_as_effect);
    connect(canvas_, &GraphCanvas::add_menu_requested, this, &CreateShaderPage::open_add_menu);
    connect(canvas_, &GraphCanvas::message, this,
            [this](const QString& text) { context_.app.show_osd(text.toStdString()); });
    connect(&doc_, &GraphDocument::changed, this, &CreateShaderPage::on_changed);
    connect(back_button, &QAbstractButton::clicked, this, [this] { emit page_requested("effects"); });
    // The view the graph was last seen in, or the graph's corner.
    if (session_.scroll) {
        scroller_->horizontalScrollBar()->setValue(session_.scroll->x());
        scroller_->verticalScrollBar()->setValue(session_.scroll->y());
    } else {
        scroll_to_graph();
    }
    auto keep_scroll = [this] {
        session_.scroll = QPoint(scroller_->horizontalScrollBar()->value(), scroller_->verticalScrollBar()->value());
    };
    connect(scroller_->horizontalScrollBar(), &QScrollBar::valueChanged, this, keep_scroll);
    connect(scroller_->verticalScrollBar(), &QScrollBar::valueChanged, this, keep_scroll);

    // Undo and redo of every graph edit, anywhere on the page.
    auto* undo = new QAction("Undo", this);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(undo, &QAction::triggered, this, &CreateShaderPage::undo);
    addAction(undo);
    auto* redo = new QAction("Redo", this);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(redo, &QAction::triggered, this, &CreateShaderPage::redo);
    addAction(redo);
    connect(undo_button, &QAbstractButton::clicked, this, &CreateShaderPage::undo);
    connect(redo_button, &QAbstractButton::clicked, this, &CreateShaderPage::redo);
    connect(&doc_.undo_stack(), &QUndoStack::indexChanged, this, &CreateShaderPage::update_history_buttons);
    update_history_buttons();

    start_timer_.setSingleShot(true);
    start_timer_.setInterval(PREVIEW_START_DELAY_MS);
    connect(&start_timer_, &QTimer::timeout, this, &CreateShaderPage::_composer_start_preview);

    _composer_rebuild_params_ui();
}

CreateShaderPage::~CreateShaderPage() {
    if (menu_) menu_->deleteLater();
}

void CreateShaderPage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    // The parameters go under the preview when the two columns do not fit.
    const int needed = 28 + PREVIEW_W + 20 + 320 + 28 + 12;
    row_->setDirection(width() < needed ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void CreateShaderPage::on_changed(unsigned refresh) {
    if (refresh & graph_editor::REDRAW) canvas_->rebuild();
    if (refresh & graph_editor::PANEL) {
        // The panel's controls are made anew: the focus, when one of them
        // had it, goes to its successor of the same name, else to the canvas,
        // never out of the page (Qt would pass it on along the window's
        // chain, to the title bar).
        QWidget* focused = QApplication::focusWidget();
        const bool in_panel = focused != nullptr && panel_ != nullptr && panel_->isAncestorOf(focused);
        const QString name = in_panel ? focused->objectName() : QString();
        if (in_panel) canvas_->setFocus(Qt::OtherFocusReason);
        _composer_rebuild_params_ui();
        if (in_panel && !name.isEmpty())
            if (auto* again = panel_->findChild<QWidget*>(name)) again->setFocus(Qt::OtherFocusReason);
    }
    if (refresh & graph_editor::RECOMPILE) _composer_recompile_and_preview();
}

void CreateShaderPage::undo() {
    QWidget* focused = QApplication::focusWidget();
    const bool inside = focused != nullptr && isAncestorOf(focused);
    doc_.undo_stack().undo();
    QWidget* now = QApplication::focusWidget();
    if (inside && (now == nullptr || !isAncestorOf(now))) canvas_->setFocus(Qt::OtherFocusReason);
}

void CreateShaderPage::redo() {
    QWidget* focused = QApplication::focusWidget();
    const bool inside = focused != nullptr && isAncestorOf(focused);
    doc_.undo_stack().redo();
    QWidget* now = QApplication::focusWidget();
    if (inside && (now == nullptr || !isAncestorOf(now))) canvas_->setFocus(Qt::OtherFocusReason);
}

void CreateShaderPage::update_history_buttons() {
    const QUndoStack& stack = doc_.undo_stack();
    const std::pair<FlatButton*, bool> buttons[] = {{undo_button, stack.canUndo()},
                                                    {redo_button, stack.canRedo()}};
    // Enabled first, so that a focused button about to be disabled can hand
    // the focus to the other one (or the canvas) rather than along the
    // window's chain.
    for (auto [button, enabled] : buttons)
        if (enabled) button->setEnabled(true);
    for (auto [button, enabled] : buttons) {
        if (enabled || !button->hasFocus()) continue;
        FlatButton* other = button == undo_button ? redo_button : undo_button;
        if (other->isEnabled())
            other->setFocus(Qt::OtherFocusReason);
        else
            canvas_->setFocus(Qt::OtherFocusReason);
    }
    for (auto [button, enabled] : buttons) {
        button->setEnabled(enabled);
        FlatStyle style = button->style();
        style.text = palette()[enabled ? Role::text : Role::text3];
        button->set_style(style);
    }
    undo_button->setToolTip(stack.canUndo() ? QString("Undo %1 (Ctrl+Z)").arg(stack.undoText().toLower()) : QString());
    redo_button->setToolTip(stack.canRedo() ? QString("Redo %1 (Ctrl+Y)").arg(stack.redoText().toLower()) : QString());
    undo_button->setAccessibleDescription(stack.canUndo() ? "Undoes " + stack.undoText().toLower() : QString());
    redo_button->setAccessibleDescription(stack.canRedo() ? "Redoes " + stack.redoText().toLower() : QString());
}

void CreateShaderPage::open_add_menu() {
    if (menu_) menu_->close();
    menu_ = new graph_editor::AddNodeMenu(look(), doc_.has_output(), window());
    connect(menu_, &graph_editor::AddNodeMenu::chosen, this,
            [this](const std::string& type) { doc_.add_node(type); });
    const QRect owner = window()->frameGeometry();
    menu_->move(owner.center() - QPoint(menu_->width() / 2, menu_->height() / 2));
    menu_->show();
    menu_->raise();
    menu_->activateWindow();
}

void CreateShaderPage::_composer_rebuild_params_ui() {
    const Palette& pal = palette();
    swatches_.clear();
    if (panel_ != nullptr) {
        panel_->hide();
        panel_->deleteLater();
    }
    panel_ = new QWidget(panel_host_);
    panel_->setObjectName("parameter_panel");
    panel_host_->layout()->addWidget(panel_);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const sg::Node* node = doc_.selected_node();
    const sg::NodeType* type = node ? sg::find_node_type(node->type) : nullptr;
    if (type == nullptr) {
        layout->addWidget(make_label("Select a node on the canvas to edit its parameters", pal[Role::text3], 12));
        return;
    }
    const std::string id = node->id;
    layout->addWidget(make_label(qstr(type->label), pal[Role::text], 15, true));
    layout->addSpacing(12);
    const sg::Graph& graph = doc_.graph();
    const QString wired_mark = "  (wired)";
    const SliderColors slider_colors{look().accent_rgb, pal[Role::switch_track_off], pal[Role::text3],
                                     pal[Role::card]};

    for (const sg::SliderParam& slider : type->params) {
        const double* stored = node->params.number(slider.name);
        const double value = (stored != nullptr && std::isfinite(*stored)) ? *stored : slider.default_value;
        const bool wired = is_wired(graph, id, slider.name);
        auto* head = new QHBoxLayout();
        head->setContentsMargins(0, 0, 0, 0);
        auto* name = make_label(qstr(slider.label) + (wired ? wired_mark : QString()), pal[Role::text2], 11);
        auto* shown = make_label(slider_text(slider, value), pal[Role::text], 11, true);
        shown->setObjectName(QString("value_%1").arg(qstr(slider.name)));
        head->addWidget(name);
        head->addStretch(1);
        head->addWidget(shown);
        auto* line = new QWidget(panel_);
        line->setFixedWidth(320);
        line->setLayout(head);
        layout->addWidget(line);
        auto* control = new GlossySlider(slider.min, slider.max, value, slider_colors, 320, 16, panel_);
        control->setObjectName(QString("slider_%1").arg(qstr(slider.name)));
        control->setAccessibleName(qstr(slider.label));
        control->set_value_text([info = sg::SliderParam(slider)](double v) { return slider_text(info, v); });
        const std::string param(slider.name);
        const sg::SliderParam info = slider;
        connect(control, &GlossySlider::moved, this, [this, id, param, info, shown](double v) {
            shown->setText(slider_text(info, v));
            doc_.set_param(id, param, v);
        });
        control->setFixedWidth(320);
        layout->addWidget(control, 0, Qt::AlignLeft);
        layout->addSpacing(10);
    }

    for (const sg::ChoiceParam& choice : type->extra) {
        QStringList values;
        for (auto v : choice.values) values << qstr(v);
        const std::string* stored = node->params.text(choice.name);
        QString current = stored ? QString::fromStdString(*stored) : QString();
        if (!values.contains(current)) current = values.value(0);
        QString title = qstr(choice.name);
        if (!title.isEmpty()) title[0] = title[0].toUpper();
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(make_label(title, pal[Role::text2], 11));
        row->addStretch(1);
        auto* drop = new GlossyDropdown(values, current, pal, look().accent_rgb, 140, 30, 11);
        drop->setObjectName(QString("choice_%1").arg(qstr(choice.name)));
        drop->setAccessibleName(title);
        row->addWidget(drop);
        auto* line = new QWidget(panel_);
        line->setFixedWidth(320);
        line->setLayout(row);
        layout->addWidget(line);
        layout->addSpacing(10);
        const std::string param(choice.name);
        connect(drop, &GlossyDropdown::picked, this,
                [this, id, param](const QString& v) { doc_.set_param(id, param, v.toStdString()); });
    }

    if (!type->color_params.empty()) {
        layout->addSpacing(4);
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        for (const sg::ColorParam& color : type->color_params) {
            const std::string* stored = node->params.text(color.name);
            const QString fill = stored ? QString::fromStdString(*stored)
                                        : (color.default_color.empty() ? QString("#8080ff") : qstr(color.default_color));
            auto* column = new QVBoxLayout();
            column->setSpacing(4);
            const bool wired = is_wired(graph, id, color.name);
            column->addWidget(make_label(qstr(color.name) + (wired ? wired_mark : QString()), pal[Role::text3], 10));
            auto* swatch = new ColorSwatch(QColor(fill), pal[Role::border_light], panel_);
            swatch->setObjectName(QString("swatch_%1").arg(qstr(color.name)));
            swatch->setAccessibleName(qstr(color.name));
            swatches_[std::string(color.name)] = swatch;
            column->addWidget(swatch);
            row->addLayout(column);
            const std::string param(color.name);
            connect(swatch, &QAbstractButton::clicked, this, [this, id, param, swatch] {
                const sg::Node* current = doc_.find(id);
                if (current == nullptr) return;
                const std::string* value = current->params.text(param);
                const QColor initial(value ? QString::fromStdString(*value) : QString("#ffffff"));
                const auto picked = context_.dialogs.choose_color(
                    window(), "Choose color", initial.isValid() ? initial : QColor("#ffffff"));
                if (!picked || !picked->isValid()) return;
                const std::string hex = picked->name(QColor::HexRgb).toStdString();
                swatch->set_color(*picked);
                doc_.set_param(id, param, hex);
            });
        }
        row->addStretch(1);
        layout->addLayout(row);
        layout->addSpacing(14);
    }

    if (type->params.empty() && type->extra.empty() && type->color_params.empty())
        layout->addWidget(make_label("No parameters -- wire this node's sockets instead.", pal[Role::text3], 11));
}

void CreateShaderPage::_composer_recompile_and_preview() {
    const auto result = create_shader::write_scratch(context_.bridge.settings().custom_shader_dir(), doc_.graph());
    if (result.kind == create_shader::ScratchResult::graph_error) {
        context_.app.show_osd(result.message);
        return;
    }
    if (result.kind != create_shader::ScratchResult::written) return;
    // The composer preview re-reads the scratch file on its next frame.
    if (preview_) preview_->manager().force_reload();
}

void CreateShaderPage::scroll_to_graph() {
    // The graph's top-left corner near the view's; the nodes keep their places.
    constexpr int MARGIN = 24;
    double left = graph_editor::REGION_W, top = graph_editor::REGION_H;
    for (const auto& node : doc_.graph().nodes) {
        left = std::min(left, node.pos.x);
        top = std::min(top, node.pos.y);
    }
    if (doc_.graph().nodes.empty()) left = top = 0;
    scroller_->horizontalScrollBar()->setValue(std::max(0, static_cast<int>(left) - MARGIN));
    scroller_->verticalScrollBar()->setValue(std::max(0, static_cast<int>(top) - MARGIN));
}

void CreateShaderPage::page_shown() { start_timer_.start(); }

void CreateShaderPage::page_hidden() {
    start_timer_.stop();
    _composer_stop_preview();
}

void CreateShaderPage::_composer_start_preview() {
    if (placeholder_ == nullptr) return;
    const auto result = create_shader::write_scratch(context_.bridge.settings().custom_shader_dir(), doc_.graph());
    // A graph that does not compile abandons the start without a message.
    if (result.kind == create_shader::ScratchResult::graph_error) return;
    if (!preview_) {
        // Laid over the black placeholder, which shows whenever there is no preview.
        preview_ = new PreviewSurface(QSize(PREVIEW_W, PREVIEW_H), placeholder_);
        preview_->setAccessibleName("Effect preview");
        preview_->move(0, 0);
        preview_->show();
    }
    PreviewManager& manager = preview_->manager();
    manager.set_audio_react_strength(1.0);
    // The audio block starts the capture if it is not running yet.
    manager.show(std::string(create_shader::SCRATCH_ID), std::nullopt, std::nullopt,
                 context_.app.preview_audio_block());
    manager.force_reload();
}

void CreateShaderPage::_composer_stop_preview() {
    if (!preview_) return;
    preview_->manager().stop();
    preview_->hide();
    preview_->deleteLater();
    preview_ = nullptr;
}

void CreateShaderPage::_composer_save_as_effect() {
    if (!doc_.has_output()) {
        context_.app.show_osd("Add an Output node and wire something into it first");
        return;
    }
    const auto answer = context_.dialogs.ask_text(window(), "Save Effect", "Name your effect:", "");
    if (!answer) return;
    const QString name = answer->trimmed();
    if (name.isEmpty()) return;
    const std::string label = name.toStdString();
    const auto result =
        create_shader::save_effect_file(context_.bridge.settings().custom_shader_dir(), doc_.graph(), label);
    if (result.kind != create_shader::SaveResult::saved) {
        if (!result.message.empty()) context_.app.show_osd(result.message);
        return;
    }
    // The bridge announces `custom_shaders`, so the user effect list rebuilds.
    context_.bridge.change(
        [&](Settings& s) { s.append_custom_shader(Json{{"name", label}, {"filename", result.file_name}}); });
    context_.app.show_osd("Saved: " + label);
}

}  // namespace orbalune::ui
