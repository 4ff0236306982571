// The node graph that the Create Own Shader page edits and the compiler reads:
// plain records, no behaviour beyond lookups.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orbalune::shader_graph {

// A parameter value: a number for a slider parameter, a string for a colour
// (#rrggbb) or choice parameter. Values come from the editor, so the compiler
// never trusts the kind it finds: a missing entry or one of the wrong kind
// falls back to the unwired value.
using ParamValue = std::variant<double, std::string>;

// Parameter name to value, in insertion order (like a JSON object). Setting
// an existing name replaces its value in place.
class ParamMap {
public:
    using Entry = std::pair<std::string, ParamValue>;

    ParamMap() = default;
    ParamMap(std::initializer_list<Entry> entries);

    const ParamValue* find(std::string_view name) const;
    ParamValue* find(std::string_view name);
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // The value when it is present and of that kind, else nullptr.
    const double* number(std::string_view name) const;
    const std::string* text(std::string_view name) const;

    void set(std::string name, ParamValue value);
    bool erase(std::string_view name);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const ParamMap&) const = default;

private:
    std::vector<Entry> entries_;
};

struct Position {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Position&) const = default;
};

// Node record. `id` is unique in a graph made by the editor; `type` is a key
// of NODE_TYPES (any other type is ignored by the compiler); `pos` is the
// canvas position of the node's top-left corner, read only by the editor.
struct Node {
    std::string id;
    std::string type;
    ParamMap params;
    Position pos;
    bool operator==(const Node&) const = default;
};

// Wire record: from an output socket of one node to an input socket of another.
struct Wire {
    std::string from;
    std::string from_socket;
    std::string to;
    std::string to_socket;
    bool operator==(const Wire&) const = default;
};

// Nodes in insertion order, wires in the order they were made.
struct Graph {
    std::vector<Node> nodes;
    std::vector<Wire> edges;
    bool operator==(const Graph&) const = default;
};

}  // namespace orbalune::shader_graph
