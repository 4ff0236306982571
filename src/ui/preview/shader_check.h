// Compiles a user's effect file at once, offscreen, the way an overlay would,
// so that a file that cannot run is named when it is imported rather than
// when an overlay first starts it. A Shadertoy export (".json") is built
// pass by pass.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "effects/gl/multipass_renderer.h"

namespace orbalune::ui {

// Why the file would not run: "line N: message" from the driver's first
// error, or the reason it is not handed to the driver. Nothing when it
// compiles, and nothing when no OpenGL context can be had to tell.
// User-interface thread (the context is made and dropped on it).
std::optional<std::string> shader_compile_problem(const std::filesystem::path& file);

// A Shadertoy export's check at import: every pass compiled, and when it
// compiles and `thumbnail` (when not empty) does not exist yet, its picture at frame 60
// written there as PNG (feedback effects show their state, not frame 0).
// The problem names the pass and the line in that pass's own code.
std::optional<std::string> export_import_problem(const std::filesystem::path& file,
                                                 const std::filesystem::path& thumbnail);

// Decodes a picture through Qt, for the pictures a Shadertoy project reads.
std::optional<gl::Picture> load_picture_with_qt(const std::filesystem::path& path);

// "0:3(44): error: syntax error, unexpected ..." (Mesa) or
// "0(3) : error C0000: syntax error ..." (other drivers) as "line 3: syntax
// error, unexpected ..."; a line without a line number is returned as given.
std::string error_with_line(std::string_view driver_line);

}  // namespace orbalune::ui
