// compose_graph and default_graph.
#include "shader_graph/compiler.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "effects/shader_contract.h"
#include "shader_graph/node_types.h"

namespace orbalune::shader_graph {
namespace {

constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// A usable node (step 1): the record and its registered type.
struct Indexed {
    const Node* node;
    const NodeType* type;
};

// The source of a wired input socket (step 2).
struct Link {
    std::size_t source = NONE;  // index into the indexed nodes
    std::string_view socket;    // output socket of the source
};

// An output expression recorded for a node (step 4).
struct Recorded {
    std::string_view socket;
    SocketType type;
    std::string expression;
};

std::string_view zero_of(SocketType type) {
    switch (type) {
        case SocketType::Float: return "0.0";
        case SocketType::Vec2: return "vec2(0.0)";
        case SocketType::Vec3: return "vec3(0.0)";
    }
    return "0.0";
}

std::string color_param_literal(const Node& node, std::string_view name, std::string_view fallback) {
    try {
        return color_literal(node.params.text(name), fallback);
    } catch (const ColorParamError& error) {
        throw ColorParamError("Node \"" + node.id + "\", parameter \"" + std::string(name) + "\": " +
                              error.what());
    }
}

// Float literal of a parameter, or of `fallback` when it is missing, not a
// number or not finite.
std::string float_param_literal(const Node& node, std::string_view name, double fallback) {
    if (const double* value = node.params.number(name))
        if (auto literal = float_literal(*value)) return *literal;
    return *float_literal(fallback);
}

// The value of a choice parameter: the node's string when it is one, else the
// first allowed value.
std::string_view choice_value(const Node& node, const NodeType& type, std::string_view name) {
    if (const std::string* value = node.params.text(name)) return *value;
    const ChoiceParam* choice = type.choice(name);
    return choice && !choice->values.empty() ? choice->values.front() : std::string_view{};
}

std::string input_expression(const Node& node, const NodeType& type, const Expression& expression) {
    switch (expression.kind) {
        case ExpressionKind::Fixed: return std::string(expression.text);
        case ExpressionKind::FloatParam: {
            const SliderParam* slider = type.slider(expression.param);
            return float_param_literal(node, expression.param, slider ? slider->default_value : 0.0);
        }
        case ExpressionKind::ColorParam: {
            const ColorParam* color = type.color_param(expression.param);
            return color_param_literal(node, expression.param, color ? color->default_color : "#888888");
        }
        case ExpressionKind::ChoiceSuffix: {
            // Only an allowed value may follow the prefix (any other would name
            // a uniform that does not exist); others count as missing.
            std::string_view value = choice_value(node, type, expression.param);
            const ChoiceParam* choice = type.choice(expression.param);
            bool allowed = false;
            if (choice)
                for (std::string_view v : choice->values) allowed = allowed || v == value;
            if (!allowed && choice && !choice->values.empty()) value = choice->values.front();
            return std::string(expression.text) + std::string(value);
        }
    }
    return "0.0";
}

// The argument for an input socket that no wire feeds.
std::string unwired_argument(const Node& node, const NodeType& type, const Socket& socket) {
    if (socket.name == "uv" && socket.type == SocketType::Vec2) return "uv";
    if (socket.name == "t" && socket.type == SocketType::Float) return "t";
    if (socket.type == SocketType::Vec3) {
        const ColorParam* color = type.color_param(socket.name);
        return color_param_literal(node, socket.name, color ? color->default_color : "#888888");
    }
    if (socket.type == SocketType::Float) {
        const SliderParam* slider = type.slider(socket.name);
        return float_param_literal(node, socket.name, slider ? slider->default_value : 0.0);
    }
    return std::string(zero_of(socket.type));
}

std::string_view body_of(const Node& node, const NodeType& type) {
    const Body& body = type.body;
    if (body.choice.empty()) return body.text;
    const std::string_view value = choice_value(node, type, body.choice);
    for (const BodyCase& c : body.cases)
        if (c.value == value) return c.body;
    return body.text;
}

void resolve_helper(std::string_view key, std::vector<std::string_view>& emitted) {
    for (std::string_view done : emitted)
        if (done == key) return;
    for (std::string_view dep : helper_deps(key)) resolve_helper(dep, emitted);
    emitted.push_back(key);
}

}  // namespace

std::string compose_graph(const std::vector<Node>& nodes, const std::vector<Wire>& edges,
                          std::string_view label) {
    // 1. Index: usable nodes by id, in input order. A repeated id keeps the
    //    place of its first node and the record of its last, like a map.
    std::vector<Indexed> indexed;
    indexed.reserve(nodes.size());
    std::unordered_map<std::string_view, std::size_t> index_of;
    index_of.reserve(nodes.size());
    for (const Node& node : nodes) {
        const NodeType* type = find_node_type(node.type);
        if (!type) continue;
        auto [it, inserted] = index_of.try_emplace(node.id, indexed.size());
        if (inserted)
            indexed.push_back({&node, type});
        else
            indexed[it->second] = {&node, type};
    }
    const std::size_t count = indexed.size();

    // 2. Incoming wires, one slot per input socket; a later wire replaces an
    //    earlier one. Wires into sockets a node does not have are never read.
    std::vector<std::size_t> first_slot(count + 1, 0);
    for (std::size_t i = 0; i < count; ++i)
        first_slot[i + 1] = first_slot[i] + input_sockets(*indexed[i].type).size();
    std::vector<Link> links(first_slot[count]);
    for (const Wire& wire : edges) {
        const auto from = index_of.find(wire.from);
        const auto to = index_of.find(wire.to);
        if (from == index_of.end() || to == index_of.end()) continue;
        const auto inputs = input_sockets(*indexed[to->second].type);
        for (std::size_t k = 0; k < inputs.size(); ++k)
            if (inputs[k].name == wire.to_socket) {
                links[first_slot[to->second] + k] = {from->second, wire.from_socket};
                break;
            }
    }

    // 3. Order: depth-first, sources of wired inputs in signature order first.
    //    An explicit stack keeps long chains from exhausting the call stack.
    enum : std::uint8_t { NOT_SEEN, IN_PROGRESS, DONE };
    std::vector<std::uint8_t> state(count, NOT_SEEN);
    std::vector<std::size_t> order;
    order.reserve(count);
    struct Frame {
        std::size_t node;
        std::size_t next_slot;
    };
    std::vector<Frame> stack;
    for (std::size_t start = 0; start < count; ++start) {
        if (state[start] == DONE) continue;
        state[start] = IN_PROGRESS;
        stack.push_back({start, first_slot[start]});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next_slot == first_slot[frame.node + 1]) {
                state[frame.node] = DONE;
                order.push_back(frame.node);
                stack.pop_back();
                continue;
            }
            const std::size_t source = links[frame.next_slot++].source;
            if (source == NONE || state[source] == DONE) continue;
            if (state[source] == IN_PROGRESS) throw GraphError(std::string(CYCLE_MESSAGE));
            state[source] = IN_PROGRESS;
            stack.push_back({source, first_slot[source]});
        }
    }

    // 4. Emit, walking the order.
    std::vector<std::vector<Recorded>> recorded(count);
    std::vector<std::string_view> needed;
    std::string declarations;
    std::string calls;
    std::unordered_set<std::string> used_names;
    std::string args;

    auto wired_expression = [&](const Link& link, SocketType type) -> std::string_view {
        for (const Recorded& r : recorded[link.source])
            if (r.socket == link.socket) return r.type == type ? std::string_view(r.expression) : zero_of(type);
        return zero_of(type);
    };

    for (const std::size_t i : order) {
        const Node& node = *indexed[i].node;
        const NodeType& type = *indexed[i].type;
        const NodeKind kind = type.kind();
        if (kind == NodeKind::Input) {
            for (const OutputSocket& out : type.outputs)
                recorded[i].push_back({out.name, out.type, input_expression(node, type, out.expression)});
            continue;
        }
        if (kind == NodeKind::Output) continue;

        const SocketType returns = type.returns.value_or(SocketType::Float);
        const std::string_view return_type = glsl_type_name(returns);
        // Distinct ids with the same safe id (never made by the editor) would
        // declare one name twice; the later one gets a numeric suffix.
        std::string name = safe_id(node.id);
        if (!used_names.insert(name).second) {
            const std::string base = name;
            for (unsigned n = 2;; ++n) {
                name = base + "_" + std::to_string(n);
                if (used_names.insert(name).second) break;
            }
        }

        declarations += return_type;
        declarations += " _n";
        declarations += name;
        declarations += "Fn(";
        args.clear();
        const auto signature = type.signature;
        for (std::size_t k = 0; k < signature.size(); ++k) {
            const Socket& socket = signature[k];
            if (k) {
                declarations += ", ";
                args += ", ";
            }
            declarations += glsl_type_name(socket.type);
            declarations += ' ';
            declarations += socket.name;
            const Link& link = links[first_slot[i] + k];
            if (link.source != NONE)
                args += wired_expression(link, socket.type);
            else
                args += unwired_argument(node, type, socket);
        }
        declarations += ") {\n    ";
        declarations += body_of(node, type);
        declarations += "\n}\n";

        needed.insert(needed.end(), type.helpers.begin(), type.helpers.end());

        std::string out = "_n" + name + "_out";
        calls += "    ";
        calls += return_type;
        calls += ' ';
        calls += out;
        calls += " = _n";
        calls += name;
        calls += "Fn(";
        calls += args;
        calls += ");\n";
        recorded[i].push_back({"out", returns, std::move(out)});
    }

    // 5. The first output node decides the colour.
    std::string_view final_color;
    bool has_output = false;
    for (std::size_t i = 0; i < count && !has_output; ++i) {
        if (indexed[i].type->kind() != NodeKind::Output) continue;
        has_output = true;
        final_color = "vec3(0.0)";
        const auto inputs = input_sockets(*indexed[i].type);
        for (std::size_t k = 0; k < inputs.size(); ++k)
            if (inputs[k].name == "col" && links[first_slot[i] + k].source != NONE)
                final_color = wired_expression(links[first_slot[i] + k], SocketType::Vec3);
    }
    if (!has_output) throw GraphError(std::string(NO_OUTPUT_MESSAGE));

    // 6. Helpers, each once, after the helpers it calls.
    std::vector<std::string_view> helpers;
    for (std::string_view key : needed) resolve_helper(key, helpers);

    // 7. Assemble.
    std::string text;
    text.reserve(4096 + declarations.size() + calls.size() + label.size());
    text += "// \"";
    text += comment_label(label);
    text += "\" -- generated by the Orbalune node-graph shader composer.\n";
    text += "// Not written by hand: the editable graph lives on the Create Own Shader page.\n";
    text += SHADER_VERSION_LINE;
    text += STANDARD_UNIFORMS_GLSL;
    text += '\n';
    text += HSV_FUNCTIONS_GLSL;
    for (std::string_view key : helpers) {
        text += '\n';
        text += helper_text(key);
    }
    text += declarations;
    text += "\nvoid main() {\n";
    text += "    vec2 uv = (gl_FragCoord.xy - 0.5 * iResolution.xy) / iResolution.y;\n";
    text += "    float t = iTime;\n";
    text += calls;
    text += "    vec3 col = ";
    text += final_color;
    text += ";\n\n";
    text += COLOR_FOOTER_GLSL;
    text += "\n    fragColor = vec4(col, 1.0);\n}\n";
    return text;
}

Graph default_graph() {
    Graph graph;
    ParamMap smoke = default_params("smoke");
    smoke.set("color1", std::string("#0a0a1e"));
    smoke.set("color2", std::string("#5566ff"));
    graph.nodes = {
        {"uv1", "uv", {}, {40, 200}},
        {"audio1", "audio", {}, {40, 340}},
        {"warp1", "warp", default_params("warp"), {260, 200}},
        {"smoke1", "smoke", std::move(smoke), {480, 200}},
        {"vig1", "vignette", default_params("vignette"), {700, 200}},
        {"out1", "output", {}, {920, 200}},
    };
    graph.edges = {
        {"uv1", "out", "warp1", "uv"},     {"audio1", "bass", "warp1", "amount"},
        {"warp1", "out", "smoke1", "uv"},  {"smoke1", "out", "vig1", "col"},
        {"warp1", "out", "vig1", "uv"},    {"vig1", "out", "out1", "col"},
    };
    return graph;
}

}  // namespace orbalune::shader_graph
