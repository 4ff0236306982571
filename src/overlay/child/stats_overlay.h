// The statistics box of the plain overlay, drawn over each frame.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/shared_block.h"

namespace orbalune {

class StatsOverlay {
public:
    // Opens "Consolas" at 13, or the system's monospace font at 16. SDL_ttf
    // must be initialised. Without any font the box is drawn without text.
    StatsOverlay();
    ~StatsOverlay();
    StatsOverlay(const StatsOverlay&) = delete;
    StatsOverlay& operator=(const StatsOverlay&) = delete;

    // Reads the block and draws the box in its corner; nothing without a block.
    void render(SDL_Surface* frame, const platform::SharedBlock* block, std::string_view corner,
                int width, int height);

private:
    SDL_Surface* line_surface(size_t index, const std::string& text);

    TTF_Font* font_ = nullptr;
    SDL_Surface* box_ = nullptr;  // the translucent black fill, largest size
    // Rendered lines, kept while their text stays the same.
    std::array<std::string, 4> texts_;
    std::array<SDL_Surface*, 4> lines_{};
};

}  // namespace orbalune
