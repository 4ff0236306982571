#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <memory>

#include "effects/catalogue.h"
#include "config/settings_constants.h"
#include "overlay/animations/custom_image_animation.h"
#include "overlay/animations/solid_animations.h"
#include "overlay/child/child_control.h"
#include "overlay/child/overlay_process.h"
#include "overlay/child/overlay_sdl_window.h"
#include "overlay/child/stats_overlay.h"
#include "overlay/fade.h"
#include "overlay/frame_limiter.h"
#include "platform/log.h"

namespace orbalune {
namespace {

// How often a still overlay looks at its control block for a new opacity:
// rarely enough that a sleeping overlay costs next to nothing.
constexpr int CONTROL_POLL_MS = 250;
// The wake-up period while an opacity change eases in.
constexpr int EASE_FRAME_MS = 16;

std::unique_ptr<BaseAnimation> make_animation(const OverlayStartValues& v, Rgb8 accent,
                                              Uint32 surface_format) {
    const int w = v.monitor.width, h = v.monitor.height;
    if (v.mode == "static_color") return std::make_unique<StaticColorAnimation>(w, h, accent);
    if (v.mode == "custom_image")
        return std::make_unique<CustomImageAnimation>(w, h, v.image_path, v.image_fit,
                                                      surface_format);
    return std::make_unique<SolidBlackAnimation>(w, h);
}

}  // namespace

int run_plain_overlay(const OverlayStartValues& v) {
    // An ordinary software surface: no GL renderer behind the window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = create_overlay_window(v.monitor, 0);
    if (window == nullptr) return 1;
    const int alpha = final_alpha(v.opacity);
    ChildControl control(v, alpha);
    platform::OverlayStacking stacking;
    const platform::NativeWindow native = show_overlay_window(window, v.monitor, control, stacking);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        platform::log_error(std::string("Overlay window failed: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // The window starts black, the colour every frame begins with.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);

    fade_transition(native, 0, alpha, v.transition_ms);

    // The default mode of a new settings file names no effect on purpose: it
    // is plain black, not a failure. Any other unknown name is reported.
    if (!is_legacy_mode(v.mode) && v.mode != DEFAULT_MODE)
        control.report("Effect not found: " + v.mode, "no effect or shader file of that name");

    // A colour text of another form shows black.
    const Rgb8 accent = hex_to_rgb(v.accent_color).value_or(Rgb8{});
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    auto animation = make_animation(v, accent, surface->format->format);
    if (const auto* picture = dynamic_cast<const CustomImageAnimation*>(animation.get());
        picture != nullptr && picture->image == nullptr) {
        if (v.image_path.empty())
            control.report("Image could not be loaded: no picture chosen", "no picture is chosen");
        else
            control.report("Image could not be loaded: " + v.image_path,
                           "the picture " + v.image_path + " could not be loaded");
    }

    std::unique_ptr<platform::SharedBlock> stats_block;
    std::unique_ptr<StatsOverlay> stats;
    if (v.stats_enabled && v.stats_block) {
        stats_block = platform::SharedBlock::open(*v.stats_block);
        if (stats_block && TTF_Init() == 0) stats = std::make_unique<StatsOverlay>();
    }

    double dt = 0.0;
    const auto draw_frame = [&] {
        // The surface can be replaced when the window system resizes it.
        surface = SDL_GetWindowSurface(window);
        if (surface == nullptr) return false;
        animation->update(dt);
        if (!animation->covers_window())
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        animation->draw(surface);
        if (stats) stats->render(surface, stats_block.get(), v.stats_position, surface->w, surface->h);
        SDL_UpdateWindowSurface(window);
        return true;
    };

    control.report_started();
    if (!stats) {
        // Black, a colour or a picture never changes: draw it once and sleep
        // until the window system needs it again, the user quits, or the
        // main process asks for another opacity.
        for (bool running = draw_frame(); running;) {
            const bool easing = control.follow_opacity(native);
            const WaitedEvents seen = wait_for_events(easing ? EASE_FRAME_MS : CONTROL_POLL_MS);
            running = !seen.quit && (!seen.redraw || draw_frame());
        }
    } else {
        FrameLimiter limiter(v.fps);
        for (bool running = true; running;) {
            running = !take_events_until_quit();
            control.follow_opacity(native);
            if (!draw_frame()) break;
            dt = limiter.tick();
        }
    }

    fade_transition(native, control.alpha(), 0, v.transition_ms);
    stats.reset();
    animation.reset();
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    stacking.stop();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace orbalune
