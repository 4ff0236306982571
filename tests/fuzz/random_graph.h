// Random node graphs for the shader-graph fuzzer and the GL test that compiles
// a fixed-seed sample of them. Header-only: the fuzz build (clang) and the
// test build (g++) each include it.
//
// The graphs are mostly plausible (registered types, wires between sockets of
// the same type, mostly from earlier to later nodes) with hostile parts mixed
// in: odd ids and labels, junk types and socket names, parameter values of the
// wrong kind, non-finite and huge numbers, malformed colours, back wires.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "shader_graph/graph.h"
#include "shader_graph/node_types.h"

namespace orbalune::shader_graph::fuzzing {

// Reads choices from a byte string; past its end every read gives 0 and
// every chance() is false.
class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool exhausted() const { return pos_ >= size_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // 0 .. n-1 (n > 0).
    std::size_t pick(std::size_t n) {
        std::size_t value = byte();
        if (n > 256) value = value << 8 | byte();
        return value % n;
    }
    // True with probability about percent / 100; false once the bytes are
    // used up, so that loops driven by it end.
    bool chance(unsigned percent) { return !exhausted() && byte() % 100 < percent; }
    double number() {
        switch (pick(12)) {
            case 0: return std::numeric_limits<double>::quiet_NaN();
            case 1: return std::numeric_limits<double>::infinity();
            case 2: return -std::numeric_limits<double>::infinity();
            case 3: return 1e300;
            case 4: return -3.5e38;
            case 5: return 1e-300;
            case 6: return -0.0;
            case 7: return static_cast<double>(static_cast<std::int8_t>(byte())) * 1000.0;
            default: {
                std::int32_t raw = 0;
                for (int i = 0; i < 4; ++i) raw = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw) << 8 | byte());
                return raw / 65536.0;
            }
        }
    }
    // A string of up to max_len raw bytes (any value, NUL included).
    std::string raw(std::size_t max_len) {
        std::string text(pick(max_len + 1), '\0');
        for (char& c : text) c = static_cast<char>(byte());
        return text;
    }
    // One of the given strings, or raw bytes.
    template <std::size_t N>
    std::string one_of(const char* const (&options)[N], unsigned raw_percent, std::size_t raw_len) {
        if (chance(raw_percent)) return raw(raw_len);
        return options[pick(N)];
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

struct RandomGraph {
    Graph graph;
    std::string label;
};

inline std::string random_color(ByteSource& in) {
    static const char* const colors[] = {"#6688ff", "#000000", "#FFFFFF", "#0a0A1e", "##123456", "#abc", "",
                                         "123456",  "#zzzzzz", "#12345g", "#1234567", "#\xc3\xa9" "12345",
                                         "######",  "#-12345", "# 12345", "#\x00" "12345"};
    if (in.chance(60)) {
        static const char hex[] = "0123456789abcdefABCDEF";
        std::string c = "#";
        for (int i = 0; i < 6; ++i) c += hex[in.pick(22)];
        return c;
    }
    return in.one_of(colors, 10, 9);
}

inline ParamValue random_value(ByteSource& in, int kind) {
    // kind: 0 number, 1 colour, 2 choice
    if (in.chance(10)) {  // the wrong kind
        if (kind == 0) return std::string(in.chance(50) ? "1.5" : "");
        return in.number();
    }
    if (kind == 0) return in.chance(50) ? in.number() : static_cast<double>(in.pick(2001)) / 100.0 - 10.0;
    if (kind == 1) return random_color(in);
    static const char* const choices[] = {"radial", "linear", "linear_v", "linear_h", "x",  "y",  "mix",
                                          "add",    "screen", "multiply", "1",        "2",  "3",  "4",
                                          "0",      "5",      "",         "X",        "1 ", "uColor2"};
    return in.one_of(choices, 10, 6);
}

inline std::string random_id(ByteSource& in, std::size_t index) {
    static const char* const ids[] = {"uv1", "out1", "my-node", "a-b", "a_b", "a.b", "", "_", "__", "-", "n_",
                                      "x__y", "\xc3\xa9t\xc3\xa9", "main", "uv", "t", "col", "gl_x", "n101",
                                      "mainImage"};
    if (in.chance(70)) return "n" + std::to_string(101 + index);
    return in.one_of(ids, 20, 12);
}

inline std::string random_label(ByteSource& in) {
    static const char* const labels[] = {"Custom Effect", "Preview", "a*/b", "*/", "/*", "x\ny", "\\", "tab\there",
                                         "\xc3\xa9t\xc3\xa9 \xe2\x9c\xa8", "#error", "\r\n#version 100", "", "**//"};
    return in.one_of(labels, 30, 40);
}

// A graph from the bytes. `max_nodes` bounds the size (the GL sample keeps
// it small so that software compiles stay quick).
inline RandomGraph random_graph(ByteSource& in, std::size_t max_nodes) {
    RandomGraph result;
    result.label = random_label(in);
    const std::size_t count = in.pick(max_nodes + 1);
    std::vector<const NodeType*> types;  // nullptr for junk types
    for (std::size_t i = 0; i < count; ++i) {
        Node node;
        node.id = random_id(in, i);
        const NodeType* type = nullptr;
        if (i + 1 == count && in.chance(85)) {
            node.type = "output";
        } else if (in.chance(5)) {
            static const char* const junk[] = {"", "Output", "glitch", "output ", "uv\n"};
            node.type = in.one_of(junk, 30, 8);
        } else {
            node.type = std::string(NODE_TYPES[in.pick(NODE_TYPES.size())].id);
        }
        type = find_node_type(node.type);
        if (type && in.chance(85)) {
            node.params = default_params(type->id);
            for (const SliderParam& p : type->params)
                if (in.chance(30)) node.params.set(std::string(p.name), random_value(in, 0));
            for (const ColorParam& p : type->color_params)
                if (in.chance(30)) node.params.set(std::string(p.name), random_value(in, 1));
            for (const ChoiceParam& p : type->extra)
                if (in.chance(40)) node.params.set(std::string(p.name), random_value(in, 2));
            if (in.chance(10) && !node.params.empty()) {
                const std::string first = node.params.begin()->first;
                node.params.erase(first);  // a missing parameter
            }
        }
        while (in.chance(8)) node.params.set(in.raw(6), random_value(in, static_cast<int>(in.pick(3))));
        node.pos = {in.number(), in.number()};
        types.push_back(type);
        result.graph.nodes.push_back(std::move(node));
    }
    if (count == 0) return result;

    const std::size_t wires = in.pick(count * 2 + 2);
    for (std::size_t w = 0; w < wires && !in.exhausted(); ++w) {
        Wire wire;
        std::size_t to = in.pick(count);
        std::size_t from = to == 0 || in.chance(4) ? in.pick(count) : in.pick(to);  // mostly forward
        const NodeType* to_type = types[to];
        const NodeType* from_type = types[from];
        wire.from = result.graph.nodes[from].id;
        wire.to = result.graph.nodes[to].id;
        if (in.chance(5)) wire.from = in.raw(4);
        if (in.chance(5)) wire.to = in.raw(4);
        const auto inputs = to_type ? input_sockets(*to_type) : std::span<const Socket>{};
        const auto outputs = from_type ? output_sockets(*from_type) : std::span<const OutputSocket>{};
        if (inputs.empty() || outputs.empty() || in.chance(8)) {
            static const char* const sockets[] = {"out", "col", "uv", "t", "bass", "a", "", "nope"};
            wire.from_socket = in.one_of(sockets, 20, 4);
            wire.to_socket = in.one_of(sockets, 20, 4);
        } else {
            const Socket& input = inputs[in.pick(inputs.size())];
            wire.to_socket = std::string(input.name);
            // Prefer a source socket of the same type.
            std::vector<std::string_view> same;
            for (const OutputSocket& o : outputs)
                if (o.type == input.type) same.push_back(o.name);
            if (!same.empty() && in.chance(90))
                wire.from_socket = std::string(same[in.pick(same.size())]);
            else
                wire.from_socket = std::string(outputs[in.pick(outputs.size())].name);
        }
        result.graph.edges.push_back(std::move(wire));
    }
    return result;
}

// Bytes for `random_graph` from a seeded generator (std::mt19937 is the same
// everywhere, so a seed names the same graph on every machine).
inline std::vector<std::uint8_t> seeded_bytes(std::uint32_t seed, std::size_t size = 2048) {
    std::mt19937 engine(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(engine() >> 24);
    return bytes;
}

}  // namespace orbalune::shader_graph::fuzzing
