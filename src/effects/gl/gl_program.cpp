#include "effects/gl/gl_program.h"

#include <algorithm>
#include <vector>

namespace orbalune {
namespace {

// The log as one line: line breaks become spaces, the ends are trimmed.
std::string one_line(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The first line of the log that names an error, else its first non-blank line.
std::string first_error_line(const std::string& log) {
    std::string first;
    size_t start = 0;
    while (start <= log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = one_line(log.substr(start, end - start));
        if (!line.empty()) {
            if (line.find("error") != std::string::npos || line.find("ERROR") != std::string::npos)
                return line;
            if (first.empty()) first = line;
        }
        start = end + 1;
    }
    return first;
}

void set_error(GlProgramResult& result, const std::string& log) {
    result.error = one_line(log);
    result.first_error = first_error_line(log);
}

std::string shader_log(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

std::string program_log(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum stage, std::string_view source, GlProgramResult& result) {
    GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    std::string log = shader_log(shader);
    if (one_line(log).empty())
        log = stage == GL_VERTEX_SHADER ? "vertex shader did not compile"
                                        : "fragment shader did not compile";
    set_error(result, log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgramResult build_gl_program(std::string_view vertex_source, std::string_view fragment_source) {
    GlProgramResult result;
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source, result);
    if (vertex == 0) {
        result.failed = GlStage::vertex;
        return result;
    }
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source, result);
    if (fragment == 0) {
        result.failed = GlStage::fragment;
        glDeleteShader(vertex);
        return result;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = program_log(program);
        if (one_line(log).empty()) log = "program did not link";
        set_error(result, log);
        result.failed = GlStage::link;
        glDeleteProgram(program);
        return result;
    }
    result.program = program;
    return result;
}

}  // namespace orbalune
