// The JSON value type of the settings store and the text form of its files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orbalune {

// Objects keep their key order, so files keep the order in which they were read.
using Json = nlohmann::ordered_json;

// Two-space indentation, one member per line, ": " separators, pure ASCII with
// \u escapes (surrogate pairs beyond U+FFFF), shortest round-trip numbers.
// Never throws: bytes that are not UTF-8 are written as U+FFFD.
std::string to_file_text(const Json& value);

// The parsed text when it is JSON whose top level is an object; nullopt for
// anything else, including nesting deeper than the writer can safely handle.
std::optional<Json> parse_object_text(std::string_view text);

// The whole content of a file, or nullopt when it cannot be read.
std::optional<std::string> read_text_file(const std::filesystem::path& path);

}  // namespace orbalune
