#include "ui/graph_editor/add_node_menu.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shader_graph/node_types.h"
#include "ui/kit/card.h"
#include "ui/kit/drawing.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/scroll_style.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui::graph_editor {

namespace sg = shader_graph;

namespace {

struct Section {
    const char* heading;
    std::string_view category;
};
constexpr Section SECTIONS[] = {
    {"INPUT", "input"},   {"MATH", "math"},   {"MASK", "mask"},     {"COORDINATE", "coord"},
    {"GENERATOR", "generator"}, {"COLOR", "color"}, {"COMBINE", "combine"}, {"OUTPUT", "output"},
};

QString qstr(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

}  // namespace

AddNodeMenu::AddNodeMenu(const Look& look, bool has_output, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), look_(look) {
    setObjectName("add_node_menu");
    setAccessibleName("Add Node");
    setAttribute(Qt::WA_DeleteOnClose);
    prepare_rounded_popup(this);
    setFixedSize(WIDTH, HEIGHT);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 10, 14);
    outer->setSpacing(8);
    auto* header = new QHBoxLayout();
    header->addWidget(make_label("Add Node", look_[Role::text], 15, true));
    header->addStretch(1);
    FlatStyle close_style;
    close_style.hover = look_[Role::danger];
    close_style.text = look_[Role::text3];
    close_style.font = ui_font(12, true);
    close_style.padding = 0;
    auto* close_button = new FlatButton(QString::fromUtf8("\u2715"), close_style, this);
    close_button->setFixedSize(28, 28);
    close_button->setAccessibleName("Close");
    connect(close_button, &FlatButton::clicked, this, &QWidget::close);
    header->addWidget(close_button);
    outer->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(scroll_style_sheet(look_.palette, look_[Role::content_bg]));
    auto* list = new QWidget(scroll);
    list->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(2);
    FlatStyle entry_style;
    entry_style.fill = look_[Role::card];
    entry_style.hover = look_[Role::card_hover];
    entry_style.text = look_[Role::text];
    entry_style.radius = 8;
    entry_style.font = ui_font(12);
    entry_style.align = Qt::AlignLeft | Qt::AlignVCenter;
    for (const Section& section : SECTIONS) {
        column->addSpacing(12 - 2);
        column->addWidget(make_heading(look_.palette, section.heading, list));
        column->addSpacing(4 - 2);
        for (const sg::NodeType& type : sg::NODE_TYPES) {
            if (type.category != section.category) continue;
            if (type.kind() == sg::NodeKind::Output && has_output) continue;
            auto* entry = new FlatButton(qstr(type.label), entry_style, list);
            entry->setObjectName(QString("add_%1").arg(qstr(type.id)));
            entry->setFixedHeight(34);
            entry->setAccessibleName(qstr(type.label));
            const std::string id(type.id);
            connect(entry, &FlatButton::clicked, this, [this, id] {
                emit chosen(id);
                close();
            });
            column->addWidget(entry);
        }
    }
    column->addStretch(1);
    scroll->setWidget(list);
    outer->addWidget(scroll, 1);
}

void AddNodeMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel `border` frame round a `content_bg` panel with corner radius 14.
    p.setPen(QPen(look_[Role::border], 1));
    p.setBrush(look_[Role::content_bg]);
    const double radius = popup_radius(this, 14);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void AddNodeMenu::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace orbalune::ui::graph_editor
