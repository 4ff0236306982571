// Literal formats, safe ids and the label rule.
#include <charconv>
#include <cmath>
#include <limits>

#include "shader_graph/compiler.h"

namespace orbalune::shader_graph {
namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void append_fixed4(std::string& out, double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    if (ec != std::errc{}) {  // cannot happen for |value| <= FLT_MAX
        out += "0.0000";
        return;
    }
    out.append(buffer, end);
}

std::string_view strip_hashes(std::string_view text) {
    while (!text.empty() && text.front() == '#') text.remove_prefix(1);
    return text;
}

// Number of UTF-8 characters (a byte that is not a continuation byte starts one).
std::size_t char_count(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if (!is_continuation(c)) ++count;
    return count;
}

std::string hex6_literal(std::string_view hex) {
    std::string out = "vec3(";
    for (int i = 0; i < 3; ++i) {
        const int value = hex_value(hex[2 * i]) * 16 + hex_value(hex[2 * i + 1]);
        if (i) out += ", ";
        append_fixed4(out, value / 255.0);
    }
    out += ')';
    return out;
}

bool all_hex(std::string_view text) {
    for (char c : text)
        if (hex_value(c) < 0) return false;
    return true;
}

}  // namespace

std::optional<std::string> float_literal(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    constexpr double limit = std::numeric_limits<float>::max();
    if (value > limit) value = limit;
    if (value < -limit) value = -limit;
    std::string out;
    append_fixed4(out, value);
    return out;
}

std::string color_literal(const std::string* value, std::string_view fallback) {
    if (value) {
        const std::string_view hex = strip_hashes(*value);
        if (char_count(hex) == 6) {
            if (hex.size() != 6 || !all_hex(hex))
                throw ColorParamError("colour value \"" + *value + "\" is not of the form #rrggbb");
            return hex6_literal(hex);
        }
    }
    const std::string_view hex = strip_hashes(fallback);
    if (hex.size() == 6 && all_hex(hex)) return hex6_literal(hex);
    return "vec3(0.5333, 0.5333, 0.5333)";  // "#888888"; the catalogue's fallbacks are all valid
}

std::string safe_id(std::string_view id) {
    std::string out;
    out.reserve(id.size());
    for (std::size_t i = 0; i < id.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(id[i]);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (keep) {
            out += static_cast<char>(c);
            continue;
        }
        out += '_';
        if (c >= 0xC0)  // a multi-byte character counts once
            while (i + 1 < id.size() && is_continuation(static_cast<unsigned char>(id[i + 1]))) ++i;
    }
    return out;
}

std::string comment_label(std::string_view label) {
    std::string out;
    out.reserve(label.size() + 4);
    for (std::size_t i = 0; i < label.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(label[i]);
        if (c < 0x20 || c == 0x7F) {
            out += ' ';
            continue;
        }
        out += static_cast<char>(c);
        if (c == '*' && i + 1 < label.size() && label[i + 1] == '/') out += ' ';
    }
    return out;
}

}  // namespace orbalune::shader_graph
