// The registry of node types: sockets, parameters, GLSL bodies
// and helper functions, as constant tables. Nothing here has state.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "shader_graph/graph.h"

namespace orbalune::shader_graph {

enum class SocketType : std::uint8_t { Float, Vec2, Vec3 };

// "float", "vec2" or "vec3".
std::string_view glsl_type_name(SocketType type);

// An input socket of a function or output node (one entry of `signature`).
struct Socket {
    std::string_view name;
    SocketType type;
};

// What an output socket of an input node stands for (the expression table).
enum class ExpressionKind : std::uint8_t {
    Fixed,         // `text` as it is: uv, t, iAudioBass ...
    FloatParam,    // float literal of parameter `param` (slider default when missing)
    ColorParam,    // colour literal of parameter `param` (colour default when missing)
    ChoiceSuffix,  // `text` followed by choice parameter `param` (its first value when missing)
};

struct Expression {
    ExpressionKind kind = ExpressionKind::Fixed;
    std::string_view text;
    std::string_view param;
};

// An output socket. Input nodes list theirs with an expression; the single
// output `out` of a function node has none (its value is the call result).
struct OutputSocket {
    std::string_view name;
    SocketType type;
    Expression expression{};
};

// Slider parameter: (name, label, minimum, maximum, default).
struct SliderParam {
    std::string_view name;
    std::string_view label;
    double min;
    double max;
    double default_value;
};

// Colour parameter with its default (#rrggbb): `color_params` and
// `color_defaults` in one row.
struct ColorParam {
    std::string_view name;
    std::string_view default_color;
};

// Choice parameter (`extra`): the allowed values, the first is the default.
struct ChoiceParam {
    std::string_view name;
    std::span<const std::string_view> values;
};

// A body chosen by the value of a choice parameter.
struct BodyCase {
    std::string_view value;
    std::string_view body;
};

// The GLSL body of a function node. Without `choice` it is `text`. With a
// choice parameter, the node's value of it (or its first allowed value when
// missing or not a string) selects one of `cases`; a value no case names gets
// `text`. Lines after the first carry their own four-space indentation.
struct Body {
    std::string_view text{};
    std::string_view choice{};
    std::span<const BodyCase> cases{};
};

enum class NodeKind : std::uint8_t { Input, Function, Output };

// One entry of NODE_TYPES.
struct NodeType {
    std::string_view id{};
    std::string_view label{};
    std::string_view category{};
    std::span<const OutputSocket> outputs{};  // input nodes only
    std::span<const Socket> signature{};      // function nodes and the output node
    std::optional<SocketType> returns{};      // function nodes only
    Body body{};                              // function nodes only
    std::span<const SliderParam> params{};
    std::span<const ColorParam> color_params{};
    std::span<const ChoiceParam> extra{};
    std::span<const std::string_view> helpers{};

    NodeKind kind() const {
        if (category == "input") return NodeKind::Input;
        if (category == "output") return NodeKind::Output;
        return NodeKind::Function;
    }
    const SliderParam* slider(std::string_view name) const;
    const ColorParam* color_param(std::string_view name) const;
    const ChoiceParam* choice(std::string_view name) const;
};

// All node types in registration order (`uv` first, `output` last).
extern const std::span<const NodeType> NODE_TYPES;

// The registered type of that id, or nullptr.
const NodeType* find_node_type(std::string_view id);

// Node sockets: an input node has no inputs and its `outputs`; the
// output node has the inputs of its signature and no output; a function node
// has the inputs of its signature and one output `out` of type `returns`.
std::span<const Socket> input_sockets(const NodeType& type);
std::span<const OutputSocket> output_sockets(const NodeType& type);

// A new parameter map for a node of that type: every slider at its default,
// every choice at its first value, every colour at its default. Throws
// std::out_of_range for an id that is not registered.
ParamMap default_params(std::string_view type_id);

// Node header colours by category.
struct CategoryColor {
    std::string_view category;
    std::uint8_t r, g, b;
};
extern const std::span<const CategoryColor> CATEGORY_COLORS;
// The colour of a category; (150, 150, 150) for any other category.
CategoryColor category_color(std::string_view category);

// Shared GLSL functions the bodies call, by key.
struct Helper {
    std::string_view key;
    std::string_view text;  // one GLSL function, ending with a line feed
};
extern const std::span<const Helper> HELPERS;
// The text of a helper, or the empty view for an unknown key.
std::string_view helper_text(std::string_view key);

// The helpers a helper calls; a key without an entry needs none.
struct HelperDeps {
    std::string_view key;
    std::span<const std::string_view> deps;
};
extern const std::span<const HelperDeps> HELPER_DEPS;
std::span<const std::string_view> helper_deps(std::string_view key);

}  // namespace orbalune::shader_graph
