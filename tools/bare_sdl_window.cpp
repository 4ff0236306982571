// Baseline for the overlay child benchmarks: a bare borderless SDL2 window
// running the same frame loop as an overlay, with nothing else in it.
//
//   bare_sdl_window surface|gl X Y WIDTH HEIGHT FPS [SHADER_FILE]
//     surface: software window surface filled black every frame
//     gl:      OpenGL window cleared black every frame, swap interval 1; with
//              SHADER_FILE, that fragment shader drawn on a full-window quad
//              every frame (iResolution, iTime, and neutral grading set), the
//              baseline for an overlay running the same effect
// Ends on a quit request (SIGINT included) or Escape.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

GLuint compile(GLenum stage, const std::string& text) {
    GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok == GL_TRUE ? shader : 0;
}

// The quad program of a fragment shader file; 0 when it does not build.
GLuint quad_program(const char* path) {
    std::ifstream in(path);
    const std::string fragment((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const GLuint vs = compile(GL_VERTEX_SHADER,
                              "#version 330 core\nlayout(location = 0) in vec2 position;\n"
                              "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n");
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (vs == 0 || fs == 0) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok == GL_TRUE ? program : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7 && argc != 8) {
        std::fprintf(stderr, "usage: %s surface|gl X Y WIDTH HEIGHT FPS [SHADER_FILE]\n", argv[0]);
        return 2;
    }
    const bool gl = std::strcmp(argv[1], "gl") == 0;
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const int w = std::atoi(argv[4]), h = std::atoi(argv[5]), fps = std::atoi(argv[6]);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    if (gl) SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare", x, y, w, h,
                                          SDL_WINDOW_BORDERLESS | (gl ? SDL_WINDOW_OPENGL : 0));
    if (window == nullptr) return 1;
    SDL_GLContext context = nullptr;
    if (gl) {
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) return 1;
        SDL_GL_SetSwapInterval(1);
    }
    GLuint program = 0, vao = 0, vbo = 0;
    GLint resolution = -1, time = -1;
    if (gl && argc == 8) {
        program = quad_program(argv[7]);
        if (program == 0) return 1;
        static constexpr float QUAD[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof QUAD, QUAD, GL_STATIC_DRAW);
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glUseProgram(program);
        resolution = glGetUniformLocation(program, "iResolution");
        time = glGetUniformLocation(program, "iTime");
        for (const char* one : {"uSaturation", "uBrightness"})
            if (const GLint at = glGetUniformLocation(program, one); at != -1) glUniform1f(at, 1.0f);
    }
    const auto start = std::chrono::steady_clock::now();
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    auto last = Clock::now();
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) running = false;
        }
        if (gl) {
            glViewport(0, 0, w, h);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            if (program != 0) {
                if (resolution != -1) glUniform2f(resolution, static_cast<float>(w), static_cast<float>(h));
                if (time != -1)
                    glUniform1f(time, std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count());
                glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            }
            SDL_GL_SwapWindow(window);
        } else {
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            if (surface == nullptr) break;
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            SDL_UpdateWindowSurface(window);
        }
        if (Clock::now() < last + period) std::this_thread::sleep_until(last + period);
        last = Clock::now();
    }
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
