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

std::string shader_log(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return one_line(log.data());
}

std::string program_log(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return one_line(log.data());
}

GLuint compile(GLenum stage, std::string_view source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = shader_log(shader);
    if (error.empty())
        error = stage == GL_VERTEX_SHADER ? "vertex shader did not compile"
                                          : "fragment shader did not compile";
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgramResult build_gl_program(std::string_view vertex_source, std::string_view fragment_source) {
    GlProgramResult result;
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source, result.error);
    if (vertex == 0) return result;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source, result.error);
    if (fragment == 0) {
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
        result.error = program_log(program);
        if (result.error.empty()) result.error = "program did not link";
        glDeleteProgram(program);
        return result;
    }
    result.program = program;
    return result;
}

}  // namespace orbalune
