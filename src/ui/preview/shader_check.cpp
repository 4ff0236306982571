#include "ui/preview/shader_check.h"

// Before Qt's headers, which may include the system's GL/gl.h.
#include <epoxy/gl.h>

#include <QImage>
#include <QOffscreenSurface>

#include <cstring>
#include <regex>

#include "effects/gl/gl_program.h"
#include "effects/gl/render_target.h"
#include "effects/shader_contract.h"
#include "effects/shader_forms.h"
#include "effects/shader_text.h"
#include "effects/shadertoy_export.h"
#include "platform/utf8_path.h"
#include "ui/preview/preview_context.h"
#include "ui/qt_path.h"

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
    // A Shadertoy export: every pass, with nothing rendered.
    if (is_export_file_name(path_to_utf8(file.filename()))) return export_import_problem(file, {});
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

std::optional<gl::Picture> load_picture_with_qt(const std::filesystem::path& path) {
    QImage image(qstring_from_path(path));
    if (image.isNull()) return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGBA8888);
    gl::Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    const auto row = static_cast<size_t>(image.width()) * 4;
    picture.rgba.resize(row * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(picture.rgba.data() + row * static_cast<size_t>(y), image.constScanLine(y), row);
    return picture;
}

std::optional<std::string> export_import_problem(const std::filesystem::path& file,
                                                 const std::filesystem::path& thumbnail) {
    constexpr int THUMB_W = 392, THUMB_H = 220, THUMB_FRAME = 60;
    const auto surface = PreviewContext::make_surface();
    std::optional<std::string> problem;
    {
        PreviewContext context(surface.get());
        if (!context.ok()) return std::nullopt;  // nothing to compile with here
        gl::MultipassRenderer::Built built = gl::MultipassRenderer::from_file(file, load_picture_with_qt);
        if (!built.renderer) return built.error;
        std::error_code ec;
        if (!thumbnail.empty() && !std::filesystem::exists(thumbnail, ec)) {
            gl::RenderTarget target(THUMB_W, THUMB_H);
            gl::EffectUniforms values;
            for (int frame = 0; frame <= THUMB_FRAME; ++frame) {
                values.time = static_cast<float>(frame) / 60.0f;
                values.time_delta = 1.0f / 60.0f;
                built.renderer->draw(target.framebuffer(), THUMB_W, THUMB_H, values);
            }
            const std::vector<std::uint8_t> pixels = target.read_rgba();
            QImage image(pixels.data(), THUMB_W, THUMB_H, THUMB_W * 4, QImage::Format_RGBA8888);
            std::filesystem::create_directories(thumbnail.parent_path(), ec);
            image.convertToFormat(QImage::Format_RGB32).save(qstring_from_path(thumbnail), "PNG");
        }
        built.renderer.reset();
    }
    return problem;
}

}  // namespace orbalune::ui
