// The composer's file work, without widgets: the preview scratch file written
// whole through an atomic rename, and saving a graph as a user effect file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shader_graph/graph.h"

namespace orbalune::ui::create_shader {

inline constexpr std::string_view SCRATCH_ID = "_graph_preview";
inline constexpr std::string_view SCRATCH_FILE = "_graph_preview.glsl";

// The scratch file's path in a user shader folder.
std::filesystem::path scratch_path(const std::filesystem::path& folder);

struct ScratchResult {
    enum Kind { written, graph_error, failed } kind = failed;
    std::string message;  // the compiler's message for graph_error
};

// Compiles the graph with the label "Preview" and replaces the scratch file
// with the text in one rename, creating the folder if needed. A graph the
// compiler refuses, a malformed value or a failed write leaves the file as
// it was.
ScratchResult write_scratch(const std::filesystem::path& folder, const shader_graph::Graph& graph);

// The file-safe form of an effect name: lower case, every run of characters
// other than ASCII letters, digits and '_' as one '_', underscores trimmed
// from both ends; "custom_effect" when nothing is left.
// Cut to MAX_SAFE_NAME bytes, which leaves room in a file name for the
// counter and the ending.
inline constexpr std::size_t MAX_SAFE_NAME = 120;
std::string safe_effect_name(std::string_view name);

// The first free file name in the folder: "<safe>.glsl", then
// "<safe>_1.glsl", "<safe>_2.glsl" ...
std::string free_effect_file(const std::filesystem::path& folder, const std::string& safe);

struct SaveResult {
    enum Kind { saved, graph_error, not_writable } kind = not_writable;
    std::string message;    // the compiler's message, or what could not be written
    std::string file_name;  // when saved
};

// Compiles the graph with `name` as the label and writes it to a new file in
// the folder. Writes nothing when the compiler refuses the graph.
SaveResult save_effect_file(const std::filesystem::path& folder, const shader_graph::Graph& graph,
                            const std::string& name);

}  // namespace orbalune::ui::create_shader
