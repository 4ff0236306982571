#include "config/settings_json.h"

#include <exception>
#include <fstream>
#include <iterator>

namespace orbalune {
namespace {

// Writing and copying values are recursive; a hand-made file nested deeper
// than this is treated as unreadable rather than risking the stack.
constexpr int MAX_DEPTH = 512;

bool nesting_within_limit(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            if (++depth > MAX_DEPTH) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::string to_file_text(const Json& value) {
    return value.dump(2, ' ', true, Json::error_handler_t::replace);
}

std::optional<Json> parse_object_text(std::string_view text) {
    if (!nesting_within_limit(text)) return std::nullopt;
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    // Reading a folder throws from inside the stream buffer on Linux.
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return text;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace orbalune
