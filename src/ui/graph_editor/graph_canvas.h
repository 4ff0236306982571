// The node canvas: a plain QWidget of the whole scrollable region (3000×2000)
// painted with QPainter and placed in a QScrollArea that pans it.
//
// Why a painted QWidget rather than a QGraphicsScene: the layout is a handful
// of fixed constants (172 px nodes, 26 px header, 20 px rows) and the whole
// picture follows from the graph on every change, so one paint function over
// computed geometry keeps that geometry exact and the code small; a scene
// would add an item class per shape and keep a second copy of the graph in
// its items. Painting is limited to the exposed rectangle, wire paths are
// only made for what is painted or pressed, labels are laid out once, and the
// picture is kept until the graph changes, which keeps a 200-node graph
// responsive.
#pragma once

#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStaticText>
#include <QWidget>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/graph_editor/graph_document.h"
#include "ui/theme/palette.h"

class QScrollArea;

namespace orbalune::ui::graph_editor {

inline constexpr int NODE_W = 172;
inline constexpr int HEADER_H = 26;
inline constexpr int ROW_H = 20;
inline constexpr int SOCKET_R = 5;
inline constexpr int REGION_W = 3000;
inline constexpr int REGION_H = 2000;

// Socket colour by type.
QColor socket_color(shader_graph::SocketType type);

struct SocketGeometry {
    std::string name;
    shader_graph::SocketType type;
    QPointF pos;
};

struct NodeGeometry {
    std::string id;
    QRectF rect;  // body, header included
    std::vector<SocketGeometry> inputs;
    std::vector<SocketGeometry> outputs;
    bool deletable = true;  // every node but the output node
    QString title;
    QColor header;
};

// The geometry of a node from its position and its type's sockets.
NodeGeometry node_geometry(const shader_graph::Node& node);

// The graph in words for a screen reader: each node's name, category and
// connected inputs ("Output (output), color from Smoke"), and the keys.
QString describe_graph(const shader_graph::Graph& graph);

// What a press at a canvas point hits, topmost first.
struct Hit {
    enum Kind { empty, node, output_socket, wire, delete_mark } kind = empty;
    std::string node_id;
    std::string socket;
    std::size_t wire_index = 0;
};

class GraphCanvas : public QWidget {
    Q_OBJECT

public:
    GraphCanvas(GraphDocument& doc, const Look& look, QWidget* parent = nullptr);

    // Recomputes geometry and wire paths from the graph and repaints.
    void rebuild();
    Hit hit_test(QPointF point) const;
    const std::vector<NodeGeometry>& geometry() const { return geometry_; }
    const NodeGeometry* geometry_of(const std::string& id) const;
    // The scroll area that pans this canvas, once placed in one.
    void set_scroller(QScrollArea* scroller) { scroller_ = scroller; }

    // Finishes a wire from (node, output socket) at a canvas point, as a
    // release of a wire drag does.
    void finish_wire(const std::string& from, const std::string& from_socket, QPointF at);
    // Joins an output socket to an input socket when their types match and
    // the nodes differ; a type mismatch is refused with its message.
    void connect_checked(const std::string& from, const std::string& from_socket, const std::string& to,
                         const std::string& to_socket);

    // Wiring from the keyboard: O picks an output socket of the selected
    // node (again: the next one), I an input socket of the selected node
    // (again: the next one), Enter joins them, Escape drops the picks.
    struct SocketRef {
        std::string node;
        std::string socket;
        bool operator==(const SocketRef&) const = default;
    };
    const std::optional<SocketRef>& picked_output() const { return picked_out_; }
    const std::optional<SocketRef>& picked_input() const { return picked_in_; }

signals:
    // A double click on the canvas asks for the add menu.
    void add_menu_requested();
    // A refused wire, with its message.
    void message(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The part in view: scroll areas that make a focused widget visible
    // ask for it, so taking the focus keeps the view where it is rather than
    // jumping to the middle of the whole region.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    // A drawn wire: its ends and the box round its curve. The curve itself
    // is made only when the wire is painted or pressed.
    struct WirePath {
        std::size_t index;
        QPointF from;
        QPointF to;
        QRectF bounds;
    };
    // Background, wires and nodes within `clip`: everything but the wire
    // being dragged.
    void paint_scene(QPainter& p, const QRectF& clip) const;
    // Draws one line of text left or right aligned and centred vertically in
    // `rect`, laid out once per text and font (`laid_out` is that font's).
    void draw_label(QPainter& p, QHash<QString, QStaticText>& laid_out, const QRectF& rect,
                    Qt::Alignment align, const QString& text) const;
    void select_step(int delta);
    void ensure_visible(const std::string& id);
    void pick_output();
    void pick_input();
    bool join_picked();
    // The picked socket's place, when its node and socket still exist.
    const SocketGeometry* picked_geometry(const std::optional<SocketRef>& ref, bool output) const;
    // The box the picks' marks and the line between them cover.
    QRect picks_box() const;

    GraphDocument& doc_;
    Look look_;
    QFont title_font_;
    QFont mark_font_;
    QFont socket_font_;
    // Laid-out labels by text, one table per font above.
    mutable QHash<QString, QStaticText> title_texts_;
    mutable QHash<QString, QStaticText> mark_texts_;
    mutable QHash<QString, QStaticText> socket_texts_;
    QScrollArea* scroller_ = nullptr;
    std::vector<NodeGeometry> geometry_;
    std::vector<WirePath> wires_;
    // The last full picture of the visible part and where it lies; rebuild()
    // paints the changed part of it again.
    QImage picture_;
    QRect picture_rect_;
    // Each node and wire painted in it, by what decides its look, with its box.
    std::unordered_map<std::string, QRectF> drawn_;

    enum class Drag { none, node, wire, pan } drag_ = Drag::none;
    std::string drag_node_;
    std::string drag_socket_;
    QPointF drag_offset_;
    QPointF pointer_;
    QPoint pan_press_global_;
    QPoint pan_start_scroll_;
    EditorState drag_before_;
    std::optional<SocketRef> picked_out_;
    std::optional<SocketRef> picked_in_;
};

}  // namespace orbalune::ui::graph_editor
