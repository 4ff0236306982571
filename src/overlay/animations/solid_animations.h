// Solid black and a single colour.
#pragma once

#include "effects/hex_color.h"
#include "overlay/animations/base_animation.h"

namespace orbalune {

class SolidBlackAnimation final : public BaseAnimation {
public:
    using BaseAnimation::BaseAnimation;
    void update(double) override {}
    void draw(SDL_Surface* surface) override;
    bool covers_window() const override { return true; }
};

class StaticColorAnimation final : public BaseAnimation {
public:
    StaticColorAnimation(int width, int height, Rgb8 color)
        : BaseAnimation(width, height), color(color) {}
    void update(double) override {}
    void draw(SDL_Surface* surface) override;
    bool covers_window() const override { return true; }

    Rgb8 color;
};

}  // namespace orbalune
