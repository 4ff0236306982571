#include "ui/pages/create_shader/composer.h"

#include <system_error>

#include "platform/paths.h"
#include "shader_graph/compiler.h"
#include "platform/utf8_path.h"

namespace orbalune::ui::create_shader {

namespace fs = std::filesystem;
namespace sg = shader_graph;

fs::path scratch_path(const fs::path& folder) { return folder / std::string(SCRATCH_FILE); }

ScratchResult write_scratch(const fs::path& folder, const sg::Graph& graph) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string text;
    try {
        text = sg::compose_graph(graph, "Preview");
    } catch (const sg::GraphError& error) {
        return {ScratchResult::graph_error, error.what()};
    } catch (const std::exception&) {
        return {ScratchResult::failed, {}};
    }
    // The preview reads this file on its own thread: it must only ever see a
    // whole text, the old one or the new one.
    if (!platform::write_file_atomically(scratch_path(folder), text)) return {ScratchResult::failed, {}};
    return {ScratchResult::written, {}};
}

std::string safe_effect_name(std::string_view name) {
    auto plain = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    std::string out;
    bool in_run = false;
    // Bytes of a multi-byte UTF-8 character are never plain, so an accented
    // letter joins the run it is in.
    for (const unsigned char c : name) {
        if (plain(c)) {
            out += static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
            in_run = false;
        } else if (!in_run) {
            out += '_';
            in_run = true;
        }
    }
    // File names are limited (255 bytes on most file systems): a very long
    // name is cut, leaving room for the counter and the ending.
    if (out.size() > MAX_SAFE_NAME) out.resize(MAX_SAFE_NAME);
    const auto first = out.find_first_not_of('_');
    if (first == std::string::npos) return "custom_effect";
    out = out.substr(first, out.find_last_not_of('_') - first + 1);
    return out;
}

std::string free_effect_file(const fs::path& folder, const std::string& safe) {
    std::error_code ec;
    std::string name = safe + ".glsl";
    for (int counter = 1; fs::exists(folder / name, ec) || fs::is_symlink(folder / name, ec); ++counter)
        name = safe + "_" + std::to_string(counter) + ".glsl";
    return name;
}

SaveResult save_effect_file(const fs::path& folder, const sg::Graph& graph, const std::string& name) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        return {SaveResult::not_writable, "Couldn't save: the folder " + path_to_utf8(folder) + " can't be created", {}};
    const std::string file_name = free_effect_file(folder, safe_effect_name(name));
    std::string text;
    try {
        text = sg::compose_graph(graph, name);
    } catch (const sg::GraphError& error) {
        return {SaveResult::graph_error, error.what(), {}};
    } catch (const std::exception&) {
        // A malformed value (the editor makes none): abandoned without a message.
        return {SaveResult::graph_error, {}, {}};
    }
    // Written whole or not at all, so a failed write leaves no broken effect.
    if (!platform::write_file_atomically(folder / file_name, text))
        return {SaveResult::not_writable, "Couldn't save: can't write into the folder " + path_to_utf8(folder), {}};
    return {SaveResult::saved, {}, file_name};
}

}  // namespace orbalune::ui::create_shader
