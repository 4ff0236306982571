// The user's picture, laid on the window once (stretched, filled, fitted or
// centred).
#pragma once

#include <string>

#include "overlay/animations/base_animation.h"

namespace orbalune {

class CustomImageAnimation final : public BaseAnimation {
public:
    // Loads and places the picture now (SDL2 must be initialised); `fit` is
    // one of IMAGE_FITS, `format` the window surface's pixel format. Any
    // failure leaves no image.
    CustomImageAnimation(int width, int height, std::string image_path, const std::string& fit,
                         Uint32 format);
    ~CustomImageAnimation() override;

    void update(double) override {}
    // Copies the picture to (0, 0), or fills black without one.
    void draw(SDL_Surface* surface) override;
    bool covers_window() const override { return true; }

    std::string image_path;
    SDL_Surface* image = nullptr;  // already the window's size, over black
};

}  // namespace orbalune
