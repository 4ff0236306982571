#include "ui/graph_editor/graph_document.h"

#include <QUndoCommand>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "shader_graph/compiler.h"
#include "ui/graph_editor/graph_canvas.h"

namespace orbalune::ui::graph_editor {

namespace sg = shader_graph;

namespace {

// One edit: the states before and after it. The first redo (when pushed)
// announces only what the edit itself changed; later undos and redos
// announce everything.
class EditCommand : public QUndoCommand {
public:
    EditCommand(GraphDocument& doc, const QString& text, EditorState before, EditorState after,
                unsigned refresh, int merge_id, std::string merge_key)
        : QUndoCommand(text),
          doc_(doc),
          before_(std::move(before)),
          after_(std::move(after)),
          refresh_(refresh),
          merge_id_(merge_id),
          merge_key_(std::move(merge_key)) {}

    void undo() override { doc_.restore(before_, ALL); }
    void redo() override {
        doc_.restore(after_, first_ ? refresh_ : ALL);
        first_ = false;
    }
    int id() const override { return merge_id_; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const EditCommand*>(other);
        if (next->merge_key_ != merge_key_) return false;
        after_ = next->after_;
        return true;
    }

private:
    GraphDocument& doc_;
    EditorState before_;
    EditorState after_;
    unsigned refresh_;
    int merge_id_;
    std::string merge_key_;
    bool first_ = true;
};

}  // namespace

sg::Position placement(int counter) {
    const int step = counter % 6;
    return {80.0 + step * 60.0, 60.0 + step * 50.0};
}

sg::Position free_placement(const sg::Graph& graph, const std::string& type_id, int counter) {
    sg::Node probe;
    probe.type = type_id;
    std::vector<QRectF> taken;
    for (const auto& node : graph.nodes) {
        // A little space around each node, so that a new one does not touch it.
        taken.push_back(node_geometry(node).rect.adjusted(-12, -12, 12, 12));
    }
    const auto free_at = [&](sg::Position at) {
        probe.pos = at;
        const QRectF rect = node_geometry(probe).rect;
        return std::none_of(taken.begin(), taken.end(), [&](const QRectF& r) { return r.intersects(rect); });
    };
    // The usual places first, from the one this counter names; then the
    // nearest free spot of a grid over the canvas, row by row.
    for (int i = 0; i < 6; ++i)
        if (const sg::Position at = placement(counter + i); free_at(at)) return at;
    const sg::Position first = placement(counter);
    std::optional<sg::Position> best;
    double best_distance = 0;
    for (double y = 20; y + 80 <= REGION_H; y += 30)
        for (double x = 20; x + NODE_W <= REGION_W; x += 40) {
            const double distance = std::hypot(x - first.x, y - first.y);
            if ((!best || distance < best_distance) && free_at({x, y})) {
                best = sg::Position{x, y};
                best_distance = distance;
            }
        }
    return best.value_or(first);
}

GraphDocument::GraphDocument(QObject* parent) : QObject(parent) {
    state_.graph = sg::default_graph();
    state_.selection = "smoke1";
    undo_.setUndoLimit(1000);
}

const sg::Node* GraphDocument::find(const std::string& id) const {
    for (const auto& node : state_.graph.nodes)
        if (node.id == id) return &node;
    return nullptr;
}

sg::Node* GraphDocument::find_mutable(const std::string& id) {
    for (auto& node : state_.graph.nodes)
        if (node.id == id) return &node;
    return nullptr;
}

const sg::Node* GraphDocument::selected_node() const {
    return state_.selection ? find(*state_.selection) : nullptr;
}

bool GraphDocument::has_output() const {
    return std::any_of(state_.graph.nodes.begin(), state_.graph.nodes.end(), [](const sg::Node& n) {
        const sg::NodeType* type = sg::find_node_type(n.type);
        return type != nullptr && type->kind() == sg::NodeKind::Output;
    });
}

void GraphDocument::push(const QString& text, EditorState after, unsigned refresh, int merge_id,
                         std::string merge_key) {
    undo_.push(new EditCommand(*this, text, state_, std::move(after), refresh, merge_id,
                               std::move(merge_key)));
}

void GraphDocument::restore(const EditorState& state, unsigned refresh) {
    state_ = state;
    emit changed(refresh);
}

std::string GraphDocument::add_node(const std::string& type_id) {
    ++counter_;
    EditorState after = state_;
    sg::Node node;
    node.id = "n" + std::to_string(counter_);
    node.type = type_id;
    node.params = sg::default_params(type_id);
    node.pos = free_placement(state_.graph, type_id, counter_);
    after.graph.nodes.push_back(node);
    after.selection = node.id;
    push("Add node", std::move(after), ALL);
    return node.id;
}

void GraphDocument::delete_node(const std::string& id) {
    if (find(id) == nullptr) return;
    EditorState after = state_;
    auto& nodes = after.graph.nodes;
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [&](const sg::Node& n) { return n.id == id; }),
                nodes.end());
    auto& edges = after.graph.edges;
    edges.erase(std::remove_if(edges.begin(), edges.end(),
                               [&](const sg::Wire& w) { return w.from == id || w.to == id; }),
                edges.end());
    if (after.selection == id) after.selection.reset();
    push("Delete node", std::move(after), ALL);
}

void GraphDocument::delete_wire(std::size_t index) {
    if (index >= state_.graph.edges.size()) return;
    EditorState after = state_;
    after.graph.edges.erase(after.graph.edges.begin() + static_cast<std::ptrdiff_t>(index));
    push("Delete wire", std::move(after), REDRAW | RECOMPILE);
}

void GraphDocument::connect_sockets(const sg::Wire& wire) {
    EditorState after = state_;
    auto& edges = after.graph.edges;
    const bool replacing = std::any_of(edges.begin(), edges.end(), [&](const sg::Wire& w) {
        return w.to == wire.to && w.to_socket == wire.to_socket;
    });
    edges.erase(std::remove_if(edges.begin(), edges.end(),
                               [&](const sg::Wire& w) {
                                   return w.to == wire.to && w.to_socket == wire.to_socket;
                               }),
                edges.end());
    edges.push_back(wire);
    push(replacing ? "Rewire" : "Wire", std::move(after), REDRAW | RECOMPILE);
}

void GraphDocument::set_param(const std::string& id, const std::string& name, sg::ParamValue value,
                              unsigned refresh) {
    if (find(id) == nullptr) return;
    EditorState after = state_;
    for (auto& node : after.graph.nodes)
        if (node.id == id) node.params.set(name, std::move(value));
    push("Change parameter", std::move(after), refresh, MERGE_PARAM, id + "\n" + name);
}

void GraphDocument::nudge_node(const std::string& id, double dx, double dy) {
    const sg::Node* node = find(id);
    if (node == nullptr) return;
    EditorState after = state_;
    for (auto& n : after.graph.nodes)
        if (n.id == id) n.pos = {std::max(0.0, n.pos.x + dx), std::max(0.0, n.pos.y + dy)};
    push("Move node", std::move(after), REDRAW | RECOMPILE, MERGE_KEY_MOVE, id);
}

void GraphDocument::reset() {
    EditorState after;
    after.graph = sg::default_graph();
    after.selection = "smoke1";
    push("Reset", std::move(after), ALL);
}

void GraphDocument::select(std::optional<std::string> id) {
    state_.selection = std::move(id);
    emit changed(REDRAW | PANEL);
}

void GraphDocument::drag_node_to(const std::string& id, double x, double y) {
    if (sg::Node* node = find_mutable(id)) {
        node->pos = {std::max(0.0, x), std::max(0.0, y)};
        emit changed(REDRAW);
    }
}

void GraphDocument::finish_drag(const EditorState& before) {
    if (before == state_) {
        emit changed(REDRAW | RECOMPILE);
        return;
    }
    // Recorded from the state at the start of the drag.
    EditorState after = state_;
    state_ = before;
    push("Move node", std::move(after), REDRAW | RECOMPILE);
}

}  // namespace orbalune::ui::graph_editor
