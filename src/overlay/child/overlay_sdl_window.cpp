#include "overlay/child/overlay_sdl_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "overlay/fade.h"
#include "platform/log.h"
#include "platform/sdl_window_handle.h"

namespace orbalune {

SDL_Window* create_overlay_window(const Monitor& m, Uint32 flags) {
    // The position travels both ways: through the variable, which SDL
    // versions read when a window is made, and as the window's coordinates.
    const std::string position = std::to_string(m.x) + "," + std::to_string(m.y);
    SDL_setenv("SDL_VIDEO_WINDOW_POS", position.c_str(), 1);
    // Let a compositor keep drawing the window, so its opacity shows.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Shown without taking the foreground from the game (which, in
    // exclusive fullscreen, would minimise); a click still focuses it.
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
    // SIGTERM and SIGINT keep their default action and end the child at
    // once, at any stage; SDL's handlers would only queue a quit event that
    // a blocked or fading child does not read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // An overlay must not keep the monitors awake (SDL holds off the
    // screensaver and display sleep unless told).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        platform::log_error(std::string("Overlay window failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(OVERLAY_CAPTION, m.x, m.y, std::max(1, m.width),
                                          std::max(1, m.height),
                                          flags | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        platform::log_error(std::string("Overlay window failed: ") + SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    SDL_SetWindowTitle(window, OVERLAY_CAPTION);
    return window;
}

platform::NativeWindow show_overlay_window(SDL_Window* window, const Monitor& m,
                                           ChildControl& control,
                                           platform::OverlayStacking& stacking) {
    const platform::NativeWindow native = platform::native_window(window);
    const platform::Rect wanted{m.x, m.y, std::max(1, m.width), std::max(1, m.height)};
    platform::prepare_overlay_window(native, wanted);
    for (bool told = false; !platform::map_overlay_window(native, MAP_LIMIT_MS);) {
        if (!told) control.report(std::string("Overlay not shown: ") + NOT_SHOWN_REASON, NOT_SHOWN_REASON);
        told = true;
    }
    if (platform::toolkit_shows_overlay()) SDL_ShowWindow(window);
    stacking.start(native);
    const platform::Rect real = platform::overlay_window_rect(native);
    if (real != wanted) {
        const auto text = [](const platform::Rect& r) {
            return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" +
                   std::to_string(r.x) + "+" + std::to_string(r.y);
        };
        const std::string reason = "the overlay window is at " + text(real) +
                                   " instead of its monitor's " + text(wanted);
        control.report("Overlay misplaced: " + reason, reason);
    }
    return native;
}

namespace {

bool leave_on_pointer = false;
bool left = false;

// The pointer's first event in the window of an idle cover hides it.
bool leave_if_pointer_came(const SDL_Event& event) {
    if (!leave_on_pointer) return false;
    Uint32 window_id = 0;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_ENTER)
        window_id = event.window.windowID;
    else if (event.type == SDL_MOUSEMOTION)
        window_id = event.motion.windowID;
    else
        return false;
    if (!left)
        if (SDL_Window* window = SDL_GetWindowFromID(window_id)) SDL_HideWindow(window);
    left = true;
    return true;
}

// Looks at the queued events without taking them (the loops take them later).
bool pointer_came_meanwhile() {
    SDL_PumpEvents();
    SDL_Event events[32];
    const int count = SDL_PeepEvents(events, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_MOUSEMOTION);
    for (int i = 0; i < count; ++i)
        if (leave_if_pointer_came(events[i])) return true;
    return false;
}

}  // namespace

void set_leave_on_pointer(bool enabled) { leave_on_pointer = enabled; }

bool left_for_pointer() { return left; }

void fade_transition(const platform::NativeWindow& window, int start_alpha, int end_alpha,
                     int duration_ms) {
    if (left) return;  // hidden already: nothing to fade
    const FadePlan plan = fade_plan(start_alpha, end_alpha, duration_ms);
    const auto begin = std::chrono::steady_clock::now();
    const std::chrono::duration<double, std::milli> step(plan.step_ms);
    for (size_t i = 0; i < plan.alphas.size(); ++i) {
        if (leave_on_pointer && pointer_came_meanwhile()) return;
        platform::set_overlay_alpha(window, plan.alphas[i]);
        if (plan.step_ms > 0)
            std::this_thread::sleep_until(
                begin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            step * static_cast<double>(i + 1)));
    }
}

namespace {

// A press on the overlay is deliberate: from then on it takes the keys.
void focus_on_click(const SDL_Event& event) {
    if (event.type == SDL_MOUSEBUTTONDOWN)
        platform::focus_overlay_window(platform::native_window(SDL_GetWindowFromID(event.button.windowID)));
}

void note(const SDL_Event& event, WaitedEvents& seen) {
    focus_on_click(event);
    if (leave_if_pointer_came(event)) seen.quit = true;
    if (event.type == SDL_QUIT) seen.quit = true;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) seen.quit = true;
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                seen.redraw = true;
                break;
            default:
                break;
        }
    }
}

}  // namespace

WaitedEvents wait_for_events(int timeout_ms) {
    WaitedEvents seen;
    SDL_Event event;
    // SDL sleeps on the window system's connection here; nothing spins.
    if (SDL_WaitEventTimeout(&event, timeout_ms) == 0) return seen;
    note(event, seen);
    while (SDL_PollEvent(&event)) note(event, seen);
    return seen;
}

bool take_events_until_quit() {
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        focus_on_click(event);
        if (leave_if_pointer_came(event)) quit = true;
        if (event.type == SDL_QUIT) quit = true;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) quit = true;
    }
    return quit;
}

}  // namespace orbalune
