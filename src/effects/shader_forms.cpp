#include "effects/shader_forms.h"

#include <regex>

namespace orbalune {

const std::string_view SHADERTOY_PRELUDE =
    "#version 330 core\n"
    "uniform vec3 iResolution;\n"
    "uniform float iTime;\n"
    "uniform float iTimeDelta;\n"
    "uniform int iFrame;\n"
    "uniform vec4 iMouse;\n"
    "out vec4 orbaluneFragColor;\n";

namespace {

constexpr std::string_view SHADERTOY_MAIN =
    "\nvoid main() {\n"
    "    vec4 color = vec4(0.0, 0.0, 0.0, 1.0);\n"
    "    mainImage(color, gl_FragCoord.xy);\n"
    "    orbaluneFragColor = vec4(color.rgb, 1.0);\n"
    "}\n";

// The preview's prelude for files of the preview mainImage form.
constexpr std::string_view PREVIEW_PRELUDE =
    "\n#version 330 core\nuniform vec2 iResolution;\nuniform float iTime;\nuniform vec4 iMouse;\n\n"
    "out vec4 fragColor;\n\n";

// The text with its comments replaced by spaces (line breaks kept).
std::string without_comments(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '/' && out[i + 1] == '/') {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out[i] == '/' && out[i + 1] == '*') {
            out[i] = out[i + 1] = ' ';
            for (i += 2; i < out.size() && !(out[i] == '*' && i + 1 < out.size() && out[i + 1] == '/'); ++i)
                if (out[i] != '\n') out[i] = ' ';
            if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
        }
    }
    return out;
}

// Every line whose first non-blank characters are "#version" removed.
std::string without_version_lines(std::string_view text) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(start, next - start);
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line.substr(first, 8) != "#version") out += line;
        else out += '\n';  // keeps the line numbers of the rest
        start = next;
    }
    return out;
}

bool reads_channels(const std::string& code) {
    static const std::regex channel(R"(\biChannel(\d|Resolution|Time)\b)");
    return std::regex_search(code, channel);
}

PreparedShader wrap_shadertoy(std::string_view text, const std::string& code) {
    PreparedShader out;
    out.form = ShaderForm::shadertoy;
    if (reads_channels(code)) {
        out.error = "the effect reads iChannel textures, which Orbalune does not provide";
        return out;
    }
    out.ok = true;
    out.resolution_components = 3;
    out.text = std::string(SHADERTOY_PRELUDE);
    // Compiler messages then count lines as the file does.
    out.text += "#line 1\n";
    out.text += without_version_lines(text);
    out.text += SHADERTOY_MAIN;
    return out;
}

}  // namespace

ShaderForm classify_shader(std::string_view text) {
    // Only definitions outside comments count: a file that merely mentions
    // mainImage (a comment, a composer label) is still a complete shader,
    // and `void main ()` with a space is the same function as `void main()`.
    const std::string code = without_comments(text);
    static const std::regex main_image(R"(\bvoid\s+mainImage\s*\()");
    static const std::regex main_function(R"(\bvoid\s+main\s*\()");
    const bool defines_main_image = std::regex_search(code, main_image);
    const bool defines_main = std::regex_search(code, main_function);
    if (defines_main_image && !defines_main) return ShaderForm::shadertoy;
    if (defines_main_image) return ShaderForm::preview_main_image;
    if (defines_main) return ShaderForm::main_form;
    return ShaderForm::unknown;
}

PreparedShader prepare_overlay_shader(std::string_view text) {
    const ShaderForm form = classify_shader(text);
    if (form == ShaderForm::shadertoy) return wrap_shadertoy(text, without_comments(text));
    PreparedShader out;
    out.ok = true;
    out.form = form;
    out.text = std::string(text);
    return out;
}

PreparedShader prepare_preview_shader(std::string_view text) {
    const ShaderForm form = classify_shader(text);
    PreparedShader out;
    out.form = form;
    switch (form) {
        case ShaderForm::shadertoy:
            return wrap_shadertoy(text, without_comments(text));
        case ShaderForm::main_form:
            out.ok = true;
            out.text = std::string(text);
            return out;
        case ShaderForm::preview_main_image: {
            out.ok = true;
            std::string body;
            // Version lines are dropped entirely here, as the preview always did.
            size_t start = 0;
            while (start < text.size()) {
                size_t end = text.find('\n', start);
                const size_t next = end == std::string_view::npos ? text.size() : end + 1;
                const std::string_view line = text.substr(start, next - start);
                const size_t first = line.find_first_not_of(" \t\r");
                if (first == std::string_view::npos || line.substr(first, 8) != "#version")
                    body += line;
                start = next;
            }
            out.text = std::string(PREVIEW_PRELUDE) + body + "\n";
            return out;
        }
        case ShaderForm::unknown:
            out.error = "unknown shader format";
            return out;
    }
    return out;
}

}  // namespace orbalune
