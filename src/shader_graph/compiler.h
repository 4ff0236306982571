// The graph compiler: a node graph to the text of an effect
// shader file of the main form. Pure: no state, files or threads.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shader_graph/graph.h"

namespace orbalune::shader_graph {

// The compiler refuses the graph; the message is shown to the user unchanged.
class GraphError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view CYCLE_MESSAGE =
    "Graph contains a cycle -- a node's input traces back to its own output.";
inline constexpr std::string_view NO_OUTPUT_MESSAGE =
    "The graph needs exactly one Output node to know what to render.";

// A colour parameter of six characters that are not all hex digits. Not a
// GraphError: the composer treats it as a malformed value and shows
// no message. The editor's colour picker never produces one.
class ColorParamError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

inline constexpr std::string_view DEFAULT_EFFECT_LABEL = "Custom Effect";

// Compiles the graph. Throws GraphError (cycle, no output node) or
// ColorParamError; anything else in the input is tolerated.
std::string compose_graph(const std::vector<Node>& nodes, const std::vector<Wire>& edges,
                          std::string_view label = DEFAULT_EFFECT_LABEL);
inline std::string compose_graph(const Graph& graph, std::string_view label = DEFAULT_EFFECT_LABEL) {
    return compose_graph(graph.nodes, graph.edges, label);
}

// A new starting graph: UV -> Warp -> Smoke -> Vignette -> Output, with the
// audio bass driving the warp amount.
Graph default_graph();

// Literal formats shared by the compiler and the input nodes.
// Fixed point with exactly four decimals ("1.5000", "-0.2000"). A value that
// is not finite has no literal (nullopt); a finite value beyond the range of
// a GLSL float is written at the float's largest magnitude.
std::optional<std::string> float_literal(double value);
// vec3 literal of a colour string: leading '#' removed; anything but six
// characters left (or no string at all) uses `fallback`; six characters that
// are not all hex digits throw ColorParamError.
std::string color_literal(const std::string* value, std::string_view fallback);

// The node id with every character other than A-Z, a-z, 0-9 and '_' turned
// into '_' (one underscore per UTF-8 character).
std::string safe_id(std::string_view id);

// The effect label as written into the header comment: "*/" becomes "* /".
// Line breaks and other control characters, which would end the comment
// line and break the file, become spaces.
std::string comment_label(std::string_view label);

}  // namespace orbalune::shader_graph
