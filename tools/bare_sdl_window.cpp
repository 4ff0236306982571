// Baseline for the overlay child benchmarks: a bare borderless SDL2 window
// running the same frame loop as an overlay, with nothing else in it.
//
//   bare_sdl_window surface|gl X Y WIDTH HEIGHT FPS
//     surface: software window surface filled black every frame
//     gl:      OpenGL window cleared black every frame, swap interval 1
// Ends on a quit request (SIGINT included) or Escape.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s surface|gl X Y WIDTH HEIGHT FPS\n", argv[0]);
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
