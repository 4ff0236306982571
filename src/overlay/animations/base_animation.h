// A plain overlay mode: advances with time and paints the whole window.
#pragma once

#include <SDL.h>

namespace orbalune {

class BaseAnimation {
public:
    BaseAnimation(int width, int height) : width(width), height(height) {}
    virtual ~BaseAnimation() = default;
    BaseAnimation(const BaseAnimation&) = delete;
    BaseAnimation& operator=(const BaseAnimation&) = delete;

    // Advances the animation by dt seconds.
    virtual void update(double dt) = 0;
    // Paints the whole window surface.
    virtual void draw(SDL_Surface* surface) = 0;
    // Whether draw() paints every pixel opaquely, so the black fill that each
    // frame starts with would be painted over unseen.
    virtual bool covers_window() const { return false; }

    int width;
    int height;
};

}  // namespace orbalune
