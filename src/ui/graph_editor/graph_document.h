// The graph being edited: nodes, wires, the selected node and the id counter,
// with every edit recorded on a QUndoStack. Edits replace the whole state
// (graphs hold tens of nodes, so a snapshot is cheap) and each command keeps
// the state before and after, which makes undo exact for every kind of edit.
#pragma once

#include <QObject>
#include <QUndoStack>

#include <optional>
#include <string>

#include "shader_graph/graph.h"
#include "shader_graph/node_types.h"

namespace orbalune::ui::graph_editor {

// What an edit needs redrawn or redone after it is applied.
enum Refresh : unsigned {
    REDRAW = 1,     // the canvas
    PANEL = 2,      // the parameter panel
    RECOMPILE = 4,  // the generated shader and the preview
    ALL = REDRAW | PANEL | RECOMPILE,
};

struct EditorState {
    shader_graph::Graph graph;
    std::optional<std::string> selection;
    bool operator==(const EditorState&) const = default;
};

class GraphDocument : public QObject {
    Q_OBJECT

public:
    // Ids of added nodes count up from here: the first is "n101".
    static constexpr int FIRST_COUNTER = 100;
    // Slider steps and keyboard moves of one node merge into one command.
    static constexpr int MERGE_PARAM = 1;
    static constexpr int MERGE_KEY_MOVE = 2;

    // Starts with the starting graph and `smoke1` selected.
    explicit GraphDocument(QObject* parent = nullptr);

    const shader_graph::Graph& graph() const { return state_.graph; }
    const EditorState& state() const { return state_; }
    const std::optional<std::string>& selection() const { return state_.selection; }
    const shader_graph::Node* find(const std::string& id) const;
    const shader_graph::Node* selected_node() const;
    bool has_output() const;
    int id_counter() const { return counter_; }
    QUndoStack& undo_stack() { return undo_; }

    // Edits: each pushes one undoable command and announces what changed.
    // Adds a node of a registered type at the next of six places; returns its id.
    std::string add_node(const std::string& type_id);
    void delete_node(const std::string& id);
    void delete_wire(std::size_t index);
    // Joins an output socket to an input socket, replacing any wire already
    // ending there. The caller has checked the types.
    void connect_sockets(const shader_graph::Wire& wire);
    void set_param(const std::string& id, const std::string& name, shader_graph::ParamValue value,
                   unsigned refresh = RECOMPILE);
    // Moves a node by keyboard; consecutive moves of one node merge.
    void nudge_node(const std::string& id, double dx, double dy);
    void reset();
    // Not an edit: the panel and canvas follow, nothing is recorded.
    void select(std::optional<std::string> id);

    // A pointer drag moves the node live without recording; the finished
    // drag is recorded once, from the state at its start.
    void drag_node_to(const std::string& id, double x, double y);
    void finish_drag(const EditorState& before);

    // Replaces the whole state (undo, redo, tests). Announces `refresh`.
    void restore(const EditorState& state, unsigned refresh);

signals:
    void changed(unsigned refresh);

private:
    void push(const QString& text, EditorState after, unsigned refresh, int merge_id = -1,
              std::string merge_key = {});
    shader_graph::Node* find_mutable(const std::string& id);

    EditorState state_;
    int counter_ = FIRST_COUNTER;
    QUndoStack undo_;
};

// The place of an added node from the counter it took.
shader_graph::Position placement(int counter);
// Where a new node of `type_id` goes: the counter's place of the six when it
// covers no node of `graph`, else the next of them that is free, else the
// free spot of the canvas nearest to it.
shader_graph::Position free_placement(const shader_graph::Graph& graph, const std::string& type_id,
                                      int counter);

}  // namespace orbalune::ui::graph_editor
