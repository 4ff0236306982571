// Compiling and linking GLSL programs: the overlay, previews, tools and tests.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace orbalune {

// Which step of building a program failed.
enum class GlStage { none, vertex, fragment, link };

struct GlProgramResult {
    GLuint program = 0;  // 0 on failure
    GlStage failed = GlStage::none;
    std::string error;   // the driver's log on one line
    std::string first_error;  // the log's first line that names an error
};

// Compiles both stages from the exact texts and links them.
GlProgramResult build_gl_program(std::string_view vertex_source, std::string_view fragment_source);

}  // namespace orbalune
