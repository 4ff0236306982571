#include "ui/graph_editor/graph_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QScrollArea>
#include <QScrollBar>
#include <QStaticText>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "ui/theme/fonts.h"

namespace orbalune::ui::graph_editor {

namespace sg = shader_graph;

QColor socket_color(sg::SocketType type) {
    switch (type) {
        case sg::SocketType::Float: return QColor(120, 220, 140);
        case sg::SocketType::Vec2: return QColor(110, 170, 255);
        case sg::SocketType::Vec3: return QColor(255, 170, 110);
    }
    return QColor(200, 200, 200);
}

// The canvas's keys, for its tooltip and for screen readers.
const QString CANVAS_KEYS =
    "Page Down and Page Up select the next or previous node, arrow keys move it, Delete "
    "removes it. To wire from the keyboard: select a node and press O to pick its output "
    "(again for the next output), select another node and press I to pick its input (again "
    "for the next input), then Enter joins them; Escape drops the picks.";

QString describe_graph(const sg::Graph& graph) {
    auto title_of = [&](const std::string& id) {
        for (const auto& node : graph.nodes)
            if (node.id == id) return node_geometry(node).title;
        return QString::fromStdString(id);
    };
    QStringList nodes;
    for (const auto& node : graph.nodes) {
        const sg::NodeType* type = sg::find_node_type(node.type);
        QString text = node_geometry(node).title;
        if (type != nullptr)
            text += " (" + QString::fromUtf8(type->category.data(), static_cast<int>(type->category.size())) + ")";
        QStringList inputs;
        for (const auto& wire : graph.edges)
            if (wire.to == node.id)
                inputs << QString::fromStdString(wire.to_socket) + " from " + title_of(wire.from);
        text += inputs.isEmpty() ? QString(", no inputs connected") : ", " + inputs.join(", ");
        nodes << text;
    }
    return QString("%1 nodes: %2. %3").arg(graph.nodes.size()).arg(nodes.join("; "), CANVAS_KEYS);
}

NodeGeometry node_geometry(const sg::Node& node) {
    NodeGeometry g;
    g.id = node.id;
    const sg::NodeType* type = sg::find_node_type(node.type);
    if (type != nullptr) {
        for (const auto& socket : sg::input_sockets(*type))
            g.inputs.push_back({std::string(socket.name), socket.type, {}});
        for (const auto& socket : sg::output_sockets(*type))
            g.outputs.push_back({std::string(socket.name), socket.type, {}});
        g.title = QString::fromUtf8(type->label.data(), static_cast<int>(type->label.size()));
        g.deletable = type->kind() != sg::NodeKind::Output;
        const auto c = sg::category_color(type->category);
        g.header = QColor(c.r, c.g, c.b);
    } else {
        // A node of a type this program does not know (a pasted state): shown
        // by its type name, without sockets, so it can be deleted.
        g.title = QString::fromStdString(node.type);
        g.header = QColor(150, 150, 150);
    }
    const double x = node.pos.x;
    const double y = node.pos.y;
    const std::size_t rows = std::max<std::size_t>({g.inputs.size(), g.outputs.size(), 1});
    g.rect = QRectF(x, y, NODE_W, HEADER_H + static_cast<double>(rows) * ROW_H + 10);
    for (std::size_t i = 0; i < g.inputs.size(); ++i)
        g.inputs[i].pos = QPointF(x, y + HEADER_H + static_cast<double>(i) * ROW_H + 10);
    for (std::size_t i = 0; i < g.outputs.size(); ++i)
        g.outputs[i].pos = QPointF(x + NODE_W, y + HEADER_H + static_cast<double>(i) * ROW_H + 10);
    return g;
}

namespace {

const SocketGeometry* socket_named(const std::vector<SocketGeometry>& sockets, const std::string& name) {
    for (const auto& s : sockets)
        if (s.name == name) return &s;
    return nullptr;
}

// The smoothed wire through (x1, y1), (m, y1), (m, y2), (x2, y2).
QPainterPath wire_path(QPointF from, QPointF to) {
    const double m = (from.x() + to.x()) / 2;
    QPainterPath path(from);
    path.cubicTo(QPointF(m, from.y()), QPointF(m, to.y()), to);
    return path;
}

bool near_point(QPointF a, QPointF b, double r) {
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return dx * dx + dy * dy <= r * r;
}

// Everything a node paints: sockets reach past the sides, the outline a
// pixel past the top and bottom.
QRectF node_box(const NodeGeometry& g) { return g.rect.adjusted(-SOCKET_R - 2, -2, SOCKET_R + 2, 2); }

QRectF delete_mark_rect(const NodeGeometry& g) {
    return QRectF(g.rect.x() + 150, g.rect.y() + 3, 18, 20);
}

}  // namespace

GraphCanvas::GraphCanvas(GraphDocument& doc, const Look& look, QWidget* parent)
    : QWidget(parent),
      doc_(doc),
      look_(look),
      title_font_(ui_font(9, true)),
      mark_font_(ui_font(10, true)),
      socket_font_(ui_font(8)) {
    setObjectName("graph_canvas");
    setAccessibleName("Node graph canvas");
    setToolTip(CANVAS_KEYS);
    setFixedSize(REGION_W, REGION_H);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    rebuild();
}

void GraphCanvas::rebuild() {
    const auto& graph = doc_.graph();
    geometry_.clear();
    geometry_.reserve(graph.nodes.size());
    std::unordered_map<std::string, std::size_t> index;
    for (const auto& node : graph.nodes) {
        index.emplace(node.id, geometry_.size());
        geometry_.push_back(node_geometry(node));
    }
    setAccessibleDescription(describe_graph(graph));
    wires_.clear();
    for (std::size_t i = 0; i < graph.edges.size(); ++i) {
        const auto& wire = graph.edges[i];
        const auto a = index.find(wire.from);
        const auto b = index.find(wire.to);
        if (a == index.end() || b == index.end()) continue;
        const SocketGeometry* out = socket_named(geometry_[a->second].outputs, wire.from_socket);
        const SocketGeometry* in = socket_named(geometry_[b->second].inputs, wire.to_socket);
        if (out == nullptr || in == nullptr) continue;
        // The curve stays inside the box of its end points (its control
        // points share their coordinates); the margin covers the pen.
        const QRectF box = QRectF(out->pos, in->pos).normalized().adjusted(-5, -5, 5, 5);
        wires_.push_back({i, out->pos, in->pos, box});
    }
    // What is painted differently now: every node or wire that is new, gone
    // or drawn otherwise than before, each by its box. Only that part of the
    // kept picture is painted again, so a moved node costs its own wires.
    std::unordered_map<std::string, QRectF> drawn;
    const auto& selection = doc_.selection();
    // Keys hold the painting order too, as overlapping shapes depend on it.
    std::size_t order = 0;
    for (const auto& g : geometry_) {
        const bool selected = selection && *selection == g.id;
        drawn.emplace(std::to_string(order++) + '\n' + g.id + '\n' + g.title.toStdString() +
                          (selected ? "\n*" : ""),
                      node_box(g));
    }
    order = 0;
    for (const auto& w : wires_)
        drawn.emplace(QString("wire %1 %2 %3 %4 %5")
                          .arg(order++)
                          .arg(w.from.x())
                          .arg(w.from.y())
                          .arg(w.to.x())
                          .arg(w.to.y())
                          .toStdString(),
                      w.bounds);
    QRegion changed;
    auto add_missing = [&changed](const auto& from, const auto& in) {
        for (const auto& [key, box] : from) {
            const auto it = in.find(key);
            if (it == in.end() || it->second != box) changed += box.toAlignedRect();
        }
    };
    add_missing(drawn, drawn_);
    add_missing(drawn_, drawn);
    drawn_ = std::move(drawn);
    // Keyboard picks follow their nodes: their marks are drawn over the picture.
    if (picked_out_ || picked_in_) update();
    if (picture_.isNull()) {
        update();
        return;
    }
    // One box round the changes: painting through a many-piece clip costs
    // more than the few extra pixels.
    const QRect box = changed.boundingRect() & rect();
    const QRect part = box & picture_rect_;
    if (!part.isEmpty()) {
        QPainter scene(&picture_);
        scene.translate(-picture_rect_.topLeft());
        scene.setClipRect(part);
        paint_scene(scene, part);
    }
    update(box);
}

const NodeGeometry* GraphCanvas::geometry_of(const std::string& id) const {
    for (const auto& g : geometry_)
        if (g.id == id) return &g;
    return nullptr;
}

Hit GraphCanvas::hit_test(QPointF p) const {
    // Nodes lie over wires, later nodes over earlier ones.
    for (auto it = geometry_.rbegin(); it != geometry_.rend(); ++it) {
        const NodeGeometry& g = *it;
        if (!g.rect.adjusted(-SOCKET_R - 1, 0, SOCKET_R + 1, 0).contains(p)) continue;
        for (const auto& s : g.outputs)
            if (near_point(p, s.pos, SOCKET_R + 1)) return {Hit::output_socket, g.id, s.name, 0};
        if (g.deletable && delete_mark_rect(g).contains(p)) return {Hit::delete_mark, g.id, {}, 0};
        for (const auto& s : g.inputs)
            if (near_point(p, s.pos, SOCKET_R + 1)) return {Hit::node, g.id, {}, 0};
        if (g.rect.contains(p)) return {Hit::node, g.id, {}, 0};
    }
    QPainterPathStroker stroker;
    stroker.setWidth(8);
    for (auto it = wires_.rbegin(); it != wires_.rend(); ++it)
        if (it->bounds.contains(p) && stroker.createStroke(wire_path(it->from, it->to)).contains(p))
            return {Hit::wire, {}, {}, it->index};
    return {};
}

void GraphCanvas::paintEvent(QPaintEvent* event) {
    const QRect clip = event->rect();
    QPainter p(this);
    // The picture of the graph only changes on rebuild(): repaints in
    // between (the dashed line following the pointer, a press, a window
    // expose) copy it from the last full picture of the visible part. Thin
    // strips uncovered by panning are painted directly, as they are cheap.
    const QRect visible = visibleRegion().boundingRect();
    const bool cached = picture_rect_.contains(clip) && !picture_.isNull();
    if (!cached && (visible.isEmpty() || clip.contains(visible))) {
        const qreal ratio = devicePixelRatioF();
        picture_ = QImage(clip.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(ratio);
        QPainter scene(&picture_);
        scene.translate(-clip.topLeft());
        paint_scene(scene, clip);
        picture_rect_ = clip;
    }
    if (picture_rect_.contains(clip) && !picture_.isNull())
        p.drawImage(picture_rect_.topLeft(), picture_);  // clipped to the exposed part
    else
        paint_scene(p, clip);
    p.setRenderHint(QPainter::Antialiasing);
    if (drag_ == Drag::wire) {
        if (const NodeGeometry* g = geometry_of(drag_node_))
            if (const SocketGeometry* s = socket_named(g->outputs, drag_socket_)) {
                QPen dashed(look_[Role::accent_glow], 2);
                dashed.setDashPattern({2.0, 1.0});  // 4 px on, 2 px off at width 2
                p.setPen(dashed);
                p.setBrush(Qt::NoBrush);
                p.drawLine(s->pos, pointer_);
            }
    }
    // Sockets picked from the keyboard: a ring round each and, once both
    // ends are picked, the dashed line of the wire to be made.
    const SocketGeometry* out = picked_geometry(picked_out_, true);
    const SocketGeometry* in = picked_geometry(picked_in_, false);
    if (out != nullptr || in != nullptr) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(look_[Role::accent_glow], 2));
        for (const SocketGeometry* s : {out, in})
            if (s != nullptr) p.drawEllipse(s->pos, SOCKET_R + 4, SOCKET_R + 4);
        if (out != nullptr && in != nullptr) {
            QPen dashed(look_[Role::accent_glow], 2);
            dashed.setDashPattern({2.0, 1.0});
            p.setPen(dashed);
            p.drawLine(out->pos, in->pos);
        }
    }
}

const SocketGeometry* GraphCanvas::picked_geometry(const std::optional<SocketRef>& ref, bool output) const {
    if (!ref) return nullptr;
    const NodeGeometry* g = geometry_of(ref->node);
    if (g == nullptr) return nullptr;
    return socket_named(output ? g->outputs : g->inputs, ref->socket);
}

QRect GraphCanvas::picks_box() const {
    QRectF box;
    for (const SocketGeometry* s : {picked_geometry(picked_out_, true), picked_geometry(picked_in_, false)})
        if (s != nullptr) box = box.united(QRectF(s->pos, QSizeF(1, 1)));
    return box.adjusted(-SOCKET_R - 8, -SOCKET_R - 8, SOCKET_R + 8, SOCKET_R + 8).toAlignedRect();
}

void GraphCanvas::pick_output() {
    const auto& sel = doc_.selection();
    const NodeGeometry* g = sel ? geometry_of(*sel) : nullptr;
    if (g == nullptr || g->outputs.empty()) return;
    const QRect before = picks_box();
    std::size_t next = 0;
    if (picked_out_ && picked_out_->node == g->id)
        for (std::size_t i = 0; i < g->outputs.size(); ++i)
            if (g->outputs[i].name == picked_out_->socket) next = (i + 1) % g->outputs.size();
    picked_out_ = SocketRef{g->id, g->outputs[next].name};
    picked_in_.reset();
    update(before.united(picks_box()));
}

void GraphCanvas::pick_input() {
    const auto& sel = doc_.selection();
    const NodeGeometry* g = sel ? geometry_of(*sel) : nullptr;
    if (g == nullptr || g->inputs.empty()) return;
    const QRect before = picks_box();
    std::size_t next = 0;
    if (picked_in_ && picked_in_->node == g->id) {
        for (std::size_t i = 0; i < g->inputs.size(); ++i)
            if (g->inputs[i].name == picked_in_->socket) next = (i + 1) % g->inputs.size();
    } else if (const SocketGeometry* out = picked_geometry(picked_out_, true)) {
        // The first input that takes the picked output's type.
        for (std::size_t i = 0; i < g->inputs.size(); ++i)
            if (g->inputs[i].type == out->type) {
                next = i;
                break;
            }
    }
    picked_in_ = SocketRef{g->id, g->inputs[next].name};
    update(before.united(picks_box()));
}

bool GraphCanvas::join_picked() {
    if (!picked_out_ || !picked_in_) return false;
    const QRect before = picks_box();
    const SocketRef out = *picked_out_;
    const SocketRef in = *picked_in_;
    picked_out_.reset();
    picked_in_.reset();
    update(before);
    connect_checked(out.node, out.socket, in.node, in.socket);
    return true;
}

void GraphCanvas::draw_label(QPainter& p, QHash<QString, QStaticText>& laid_out, const QRectF& rect,
                             Qt::Alignment align, const QString& text) const {
    auto it = laid_out.find(text);
    if (it == laid_out.end()) {
        QStaticText made(text);
        made.setTextFormat(Qt::PlainText);
        made.prepare(QTransform(), p.font());
        it = laid_out.insert(text, made);
    }
    const QSizeF size = it->size();
    // Text wider than its box is clipped to it, which only drawText does.
    if (size.width() > rect.width() || size.height() > rect.height()) {
        p.drawText(rect, align | Qt::AlignVCenter, text);
        return;
    }
    const double x = (align & Qt::AlignRight) ? rect.right() - size.width() : rect.x();
    p.drawStaticText(QPointF(x, rect.y() + (rect.height() - size.height()) / 2), *it);
}

void GraphCanvas::paint_scene(QPainter& p, const QRectF& clip) const {
    p.fillRect(clip, look_[Role::card]);
    p.setRenderHint(QPainter::Antialiasing);

    QPen wire_pen(look_[Role::accent], 2);
    p.setPen(wire_pen);
    p.setBrush(Qt::NoBrush);
    // Long wires mostly run outside the band being painted: the curve is
    // flattened and only the runs of pieces that reach the band are stroked.
    constexpr int PIECES = 32;
    QPolygonF points;
    for (const auto& w : wires_) {
        if (!w.bounds.intersects(clip)) continue;
        // The curve of wire_path, evaluated directly.
        const double m = (w.from.x() + w.to.x()) / 2;
        const QPointF c1(m, w.from.y()), c2(m, w.to.y());
        points.clear();
        for (int i = 0; i <= PIECES; ++i) {
            const double t = static_cast<double>(i) / PIECES, u = 1 - t;
            points << u * u * u * w.from + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * w.to;
        }
        const QRectF band = clip.adjusted(-3, -3, 3, 3);
        int run_start = -1;
        for (int i = 0; i < PIECES; ++i) {
            const bool inside = QRectF(points[i], points[i + 1]).normalized().adjusted(-1, -1, 1, 1).intersects(band);
            if (inside && run_start < 0) run_start = i;
            if ((!inside || i == PIECES - 1) && run_start >= 0) {
                const int end = inside ? i + 1 : i;
                p.drawPolyline(points.constData() + run_start, end - run_start + 1);
                run_start = -1;
            }
        }
    }

    const QFont& title_font = title_font_;
    const QFont& mark_font = mark_font_;
    const QFont& socket_font = socket_font_;
    const auto& selection = doc_.selection();
    for (const auto& g : geometry_) {
        if (!node_box(g).intersects(clip)) continue;
        const bool selected = selection && *selection == g.id;
        p.setPen(QPen(look_[selected ? Role::accent : Role::border_light], 2));
        p.setBrush(look_[selected ? Role::card_active : Role::card_hover]);
        p.drawRect(g.rect);
        p.setPen(Qt::NoPen);
        p.setBrush(g.header);
        p.drawRect(QRectF(g.rect.x(), g.rect.y(), NODE_W, HEADER_H));
        p.setFont(title_font);
        p.setPen(QColor("#0a0a0a"));
        draw_label(p, title_texts_, QRectF(g.rect.x() + 8, g.rect.y(), NODE_W - 30, HEADER_H),
                   Qt::AlignLeft, g.title);
        if (g.deletable) {
            p.setFont(mark_font);
            p.setPen(QColor("#3a0a0a"));
            draw_label(p, mark_texts_, QRectF(g.rect.x() + 164 - 30, g.rect.y(), 30, HEADER_H),
                       Qt::AlignRight, QString::fromUtf8("\u2715"));
        }
        p.setFont(socket_font);
        for (const auto& s : g.inputs) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(socket_color(s.type));
            p.drawEllipse(s.pos, SOCKET_R, SOCKET_R);
            p.setPen(look_[Role::text2]);
            draw_label(p, socket_texts_, QRectF(s.pos.x() + 9, s.pos.y() - ROW_H / 2.0, NODE_W - 20, ROW_H),
                       Qt::AlignLeft, QString::fromStdString(s.name));
        }
        for (const auto& s : g.outputs) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(socket_color(s.type));
            p.drawEllipse(s.pos, SOCKET_R, SOCKET_R);
            if (g.outputs.size() > 1) {
                p.setPen(look_[Role::text2]);
                // Only the audio node names its outputs: laid out as drawn.
                p.drawText(QRectF(s.pos.x() - 9 - 100, s.pos.y() - ROW_H / 2.0, 100, ROW_H),
                           Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(s.name));
            }
        }
    }
}

void GraphCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QPointF at = event->position();
    pointer_ = at;
    const Hit hit = hit_test(at);
    switch (hit.kind) {
        case Hit::node: {
            doc_.select(hit.node_id);
            const NodeGeometry* g = geometry_of(hit.node_id);
            if (g == nullptr) break;
            drag_ = Drag::node;
            drag_node_ = hit.node_id;
            drag_offset_ = at - g->rect.topLeft();
            drag_before_ = doc_.state();
            return;
        }
        case Hit::output_socket:
            drag_ = Drag::wire;
            drag_node_ = hit.node_id;
            drag_socket_ = hit.socket;
            update();
            return;
        case Hit::wire: doc_.delete_wire(hit.wire_index); break;
        case Hit::delete_mark: doc_.delete_node(hit.node_id); break;
        case Hit::empty: break;
    }
    // Everything else starts a pan.
    drag_ = Drag::pan;
    pan_press_global_ = event->globalPosition().toPoint();
    if (scroller_ != nullptr)
        pan_start_scroll_ = QPoint(scroller_->horizontalScrollBar()->value(),
                                   scroller_->verticalScrollBar()->value());
}

void GraphCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    switch (drag_) {
        case Drag::node:
            doc_.drag_node_to(drag_node_, at.x() - drag_offset_.x(), at.y() - drag_offset_.y());
            break;
        case Drag::wire: {
            // Only the band the dashed line sweeps needs painting.
            const NodeGeometry* g = geometry_of(drag_node_);
            QRectF band = QRectF(pointer_, at).normalized();
            if (g != nullptr) band = band.united(QRectF(g->rect.topRight(), QSizeF(1, 1)));
            for (const auto& s : g ? g->outputs : std::vector<SocketGeometry>{})
                band = band.united(QRectF(s.pos, QSizeF(1, 1)));
            pointer_ = at;
            update(band.normalized().adjusted(-4, -4, 4, 4).toAlignedRect());
            break;
        }
        case Drag::pan:
            if (scroller_ != nullptr) {
                const QPoint moved = event->globalPosition().toPoint() - pan_press_global_;
                scroller_->horizontalScrollBar()->setValue(pan_start_scroll_.x() - moved.x());
                scroller_->verticalScrollBar()->setValue(pan_start_scroll_.y() - moved.y());
            }
            break;
        case Drag::none: break;
    }
}

void GraphCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Drag was = drag_;
    drag_ = Drag::none;
    if (was == Drag::node) doc_.finish_drag(drag_before_);
    if (was == Drag::wire) finish_wire(drag_node_, drag_socket_, event->position());
    update();
}

void GraphCanvas::finish_wire(const std::string& from, const std::string& from_socket, QPointF at) {
    const QRectF square(at.x() - 4, at.y() - 4, 8, 8);
    for (const auto& g : geometry_) {
        for (const auto& s : g.inputs) {
            const QRectF circle(s.pos.x() - SOCKET_R, s.pos.y() - SOCKET_R, 2 * SOCKET_R, 2 * SOCKET_R);
            if (!circle.intersects(square) && !square.contains(circle.topLeft())) continue;
            connect_checked(from, from_socket, g.id, s.name);
            return;
        }
    }
}

void GraphCanvas::connect_checked(const std::string& from, const std::string& from_socket,
                                  const std::string& to, const std::string& to_socket) {
    const NodeGeometry* source = geometry_of(from);
    const NodeGeometry* target = geometry_of(to);
    if (source == nullptr || target == nullptr) return;
    const SocketGeometry* out = socket_named(source->outputs, from_socket);
    const SocketGeometry* in = socket_named(target->inputs, to_socket);
    if (out == nullptr || in == nullptr) return;
    if (out->type != in->type) {
        emit message(QString("Can't connect %1 to %2")
                         .arg(QString::fromUtf8(sg::glsl_type_name(out->type).data()),
                              QString::fromUtf8(sg::glsl_type_name(in->type).data())));
        return;
    }
    if (to == from) return;
    doc_.connect_sockets({from, from_socket, to, to_socket});
}

void GraphCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit add_menu_requested();
}

void GraphCanvas::select_step(int delta) {
    const auto& nodes = doc_.graph().nodes;
    if (nodes.empty()) return;
    const int count = static_cast<int>(nodes.size());
    int current = -1;
    if (const auto& sel = doc_.selection())
        for (int i = 0; i < count; ++i)
            if (nodes[static_cast<std::size_t>(i)].id == *sel) current = i;
    const int next = current < 0 ? (delta > 0 ? 0 : count - 1) : ((current + delta) % count + count) % count;
    const std::string id = nodes[static_cast<std::size_t>(next)].id;
    doc_.select(id);
    ensure_visible(id);
}

void GraphCanvas::ensure_visible(const std::string& id) {
    const NodeGeometry* g = geometry_of(id);
    if (g == nullptr || scroller_ == nullptr) return;
    const QPointF c = g->rect.center();
    scroller_->ensureVisible(static_cast<int>(c.x()), static_cast<int>(c.y()),
                             static_cast<int>(g->rect.width() / 2) + 12,
                             static_cast<int>(g->rect.height() / 2) + 12);
}

QVariant GraphCanvas::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query != Qt::ImCursorRectangle || scroller_ == nullptr) return QWidget::inputMethodQuery(query);
    return QRect(QPoint(scroller_->horizontalScrollBar()->value(), scroller_->verticalScrollBar()->value()),
                 scroller_->viewport()->size());
}

void GraphCanvas::keyPressEvent(QKeyEvent* event) {
    // Undo and redo also while the canvas has focus outside a shown window.
    if (event->matches(QKeySequence::Undo)) {
        doc_.undo_stack().undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        doc_.undo_stack().redo();
        return;
    }
    const auto& sel = doc_.selection();
    const double step = (event->modifiers() & Qt::ShiftModifier) ? 1 : 10;
    switch (event->key()) {
        case Qt::Key_O: pick_output(); return;
        case Qt::Key_I: pick_input(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!join_picked()) QWidget::keyPressEvent(event);
            return;
        case Qt::Key_Escape:
            if (picked_out_ || picked_in_) {
                update(picks_box());
                picked_out_.reset();
                picked_in_.reset();
                return;
            }
            QWidget::keyPressEvent(event);
            return;
        case Qt::Key_PageDown: select_step(1); return;
        case Qt::Key_PageUp: select_step(-1); return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            if (sel) {
                const NodeGeometry* g = geometry_of(*sel);
                if (g != nullptr && g->deletable) doc_.delete_node(*sel);
            }
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (sel && doc_.find(*sel) != nullptr) {
                const int k = event->key();
                doc_.nudge_node(*sel, k == Qt::Key_Left ? -step : k == Qt::Key_Right ? step : 0,
                                k == Qt::Key_Up ? -step : k == Qt::Key_Down ? step : 0);
                ensure_visible(*sel);
            }
            return;
        default: QWidget::keyPressEvent(event);
    }
}

}  // namespace orbalune::ui::graph_editor
