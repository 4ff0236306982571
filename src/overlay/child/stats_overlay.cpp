#include "overlay/child/stats_overlay.h"

#include "overlay/stats_box.h"
#include "platform/font_lookup.h"

namespace orbalune {

StatsOverlay::StatsOverlay() {
    if (const auto consolas = platform::find_font_family("Consolas"))
        font_ = TTF_OpenFont(consolas->string().c_str(), 13);
    if (font_ == nullptr) {
        if (const auto mono = platform::find_font_match("monospace"))
            font_ = TTF_OpenFont(mono->string().c_str(), 16);
    }
    const int max_height = 4 * STATS_LINE_HEIGHT + 2 * STATS_BOX_MARGIN;
    box_ = SDL_CreateRGBSurfaceWithFormat(0, STATS_BOX_WIDTH, max_height, 32,
                                          SDL_PIXELFORMAT_ARGB8888);
    if (box_ != nullptr) {
        SDL_FillRect(box_, nullptr, SDL_MapRGBA(box_->format, 0, 0, 0, STATS_BOX_ALPHA));
        SDL_SetSurfaceBlendMode(box_, SDL_BLENDMODE_BLEND);
    }
}

StatsOverlay::~StatsOverlay() {
    for (SDL_Surface* line : lines_) SDL_FreeSurface(line);
    SDL_FreeSurface(box_);
    if (font_ != nullptr) TTF_CloseFont(font_);
}

SDL_Surface* StatsOverlay::line_surface(size_t index, const std::string& text) {
    if (font_ == nullptr) return nullptr;
    if (lines_[index] != nullptr && texts_[index] == text) return lines_[index];
    SDL_FreeSurface(lines_[index]);
    const SDL_Color color{static_cast<Uint8>(STATS_TEXT_COLOR[0]),
                          static_cast<Uint8>(STATS_TEXT_COLOR[1]),
                          static_cast<Uint8>(STATS_TEXT_COLOR[2]), 255};
    lines_[index] = TTF_RenderUTF8_Blended(font_, text.c_str(), color);
    texts_[index] = text;
    return lines_[index];
}

void StatsOverlay::render(SDL_Surface* frame, const platform::SharedBlock* block,
                          std::string_view corner, int width, int height) {
    if (block == nullptr) return;
    const auto lines = stats_lines(block->read(0), block->read(1), block->read(2), block->read(3));
    const platform::Rect box = stats_box_rect(static_cast<int>(lines.size()), corner, width, height);
    if (box_ != nullptr) {
        SDL_Rect source{0, 0, box.width, box.height};
        SDL_Rect target{box.x, box.y, box.width, box.height};
        SDL_BlitSurface(box_, &source, frame, &target);
    }
    for (size_t i = 0; i < lines.size() && i < lines_.size(); ++i) {
        SDL_Surface* text = line_surface(i, lines[i]);
        if (text == nullptr) continue;
        SDL_Rect target{box.x + STATS_BOX_MARGIN,
                        box.y + STATS_BOX_MARGIN + static_cast<int>(i) * STATS_LINE_HEIGHT, text->w,
                        text->h};
        SDL_BlitSurface(text, nullptr, frame, &target);
    }
}

}  // namespace orbalune
