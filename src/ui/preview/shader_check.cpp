#include "ui/preview/shader_check.h"

// Before Qt's headers, which may include the system's GL/gl.h.
#include <epoxy/gl.h>

#include <QOffscreenSurface>

#include <regex>

#include "effects/gl/gl_program.h"
#include "effects/shader_contract.h"
#include "effects/shader_forms.h"
#include "effects/shader_text.h"
#include "ui/preview/preview_context.h"

namespace orbalune::ui {

std::string error_with_line(std::string_view driver_line) {
    static const std::regex numbered(R"(^\s*\d+\s*[:(]\s*(\d+)\s*\)?(?:\(\d+\))?\s*:?\s*(.*)$)");
    static const std::regex error_word(R"(^(?:error\s*(?:[A-Z]\d+)?\s*:?\s*))", std::regex::icase);
    const std::string line(driver_line);
    std::smatch m;
    if (!std::regex_match(line, m, numbered)) return line;
    const std::string message = std::regex_replace(m[2].str(), error_word, "",
                                                   std::regex_constants::format_first_only);
    return "line " + m[1].str() + ": " + message;
}

std::optional<std::string> shader_compile_problem(const std::filesystem::path& file) {
    const ShaderText source = read_shader_text(file);
    if (!source.ok) return source.error;
    const PreparedShader prepared = prepare_overlay_shader(source.text);
    if (!prepared.ok) return prepared.error;
    const auto surface = PreviewContext::make_surface();
    std::optional<std::string> problem;
    {
        PreviewContext context(surface.get());
        if (!context.ok()) return std::nullopt;  // nothing to compile with here
        const GlProgramResult result = build_gl_program(OVERLAY_VERTEX_SHADER, prepared.text);
        if (result.program != 0)
            glDeleteProgram(result.program);
        else
            problem = error_with_line(result.first_error.empty() ? result.error : result.first_error);
    }
    return problem;
}

}  // namespace orbalune::ui
