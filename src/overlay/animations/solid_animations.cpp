#include "overlay/animations/solid_animations.h"

namespace orbalune {

void SolidBlackAnimation::draw(SDL_Surface* surface) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

void StaticColorAnimation::draw(SDL_Surface* surface) {
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGB(surface->format, static_cast<Uint8>(color.r),
                            static_cast<Uint8>(color.g), static_cast<Uint8>(color.b)));
}

}  // namespace orbalune
