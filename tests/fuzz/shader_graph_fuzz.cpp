// libFuzzer target: random graphs (hostile ids, labels and parameter values
// included) from the input bytes through compose_graph. It must never crash
// or hang, fail only with GraphError (one of its two messages) or
// ColorParamError, and return a well-formed main-form file otherwise. Whether
// those files compile is checked on a fixed-seed sample of the same
// generator by tests/gl/shader_graph_gl_test.cpp.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "effects/shader_contract.h"
#include "fuzz/random_graph.h"
#include "shader_graph/compiler.h"

namespace {

using namespace orbalune;
using namespace orbalune::shader_graph;

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "shader_graph_fuzz: %s\n----\n%s\n----\n", what, text.c_str());
    std::abort();
}

void check(bool ok, const char* what, const std::string& text) {
    if (!ok) fail(what, text);
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The structure every generated file has.
void check_file(const std::string& text) {
    // Two comment lines, the label line free of control characters.
    const auto first_end = text.find('\n');
    check(first_end != std::string::npos, "no line feed", text);
    const std::string_view first(text.data(), first_end);
    check(starts_with(first, "// \""), "first line is not the label comment", text);
    for (unsigned char c : first) check(c >= 0x20 && c != 0x7F, "control character in the comment", text);
    check(first.find("*/") == std::string_view::npos, "\"*/\" in the label", text);
    const auto second_end = text.find('\n', first_end + 1);
    const std::string_view second(text.data() + first_end + 1, second_end - first_end - 1);
    check(starts_with(second, "// "), "second line is not a comment", text);
    // The rest is the fixed head, ASCII only, with one main and no directive
    // other than the version line.
    const std::string_view rest(text.data() + second_end + 1, text.size() - second_end - 1);
    const std::string head = std::string(SHADER_VERSION_LINE) + std::string(STANDARD_UNIFORMS_GLSL) + "\n" +
                             std::string(HSV_FUNCTIONS_GLSL);
    check(starts_with(rest, head), "head differs", text);
    check(ends_with(rest, std::string(COLOR_FOOTER_GLSL) + "\n    fragColor = vec4(col, 1.0);\n}\n"),
          "tail differs", text);
    int depth = 0, parens = 0, mains = 0;
    bool line_start = true;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(rest[i]);
        check(c == '\n' || (c >= 0x20 && c < 0x7F), "non-ASCII or control byte in the code", text);
        if (line_start && c == '#') check(i == 0, "preprocessor directive in the code", text);
        if (c == '{') ++depth;
        if (c == '}') check(--depth >= 0, "unbalanced braces", text);
        if (c == '(') ++parens;
        if (c == ')') check(--parens >= 0, "unbalanced parentheses", text);
        line_start = c == '\n';
    }
    check(depth == 0 && parens == 0, "unbalanced file", text);
    for (std::size_t at = rest.find("void main() {"); at != std::string_view::npos;
         at = rest.find("void main() {", at + 1))
        ++mains;
    check(mains == 1, "not exactly one main", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::ByteSource in(data, size);
    const fuzzing::RandomGraph random = fuzzing::random_graph(in, 64);
    std::string text;
    try {
        text = compose_graph(random.graph.nodes, random.graph.edges, random.label);
    } catch (const GraphError& error) {
        const std::string_view message = error.what();
        if (message != CYCLE_MESSAGE && message != NO_OUTPUT_MESSAGE) fail("unexpected GraphError message", error.what());
        return 0;
    } catch (const ColorParamError&) {
        return 0;
    }
    check_file(text);
    // Pure: the same graph gives the same text.
    check(compose_graph(random.graph.nodes, random.graph.edges, random.label) == text, "not deterministic", text);
    return 0;
}
