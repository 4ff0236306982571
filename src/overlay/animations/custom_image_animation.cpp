#include "overlay/animations/custom_image_animation.h"

#include <SDL_image.h>

#include <cstdint>
#include <memory>

#include "overlay/image_fit.h"
#include "overlay/image_size.h"

namespace orbalune {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture laid on a width x height window as `fit` says, scaled without
// filtering, its transparent parts and the uncovered rest black, in the
// given format; null on any failure.
SDL_Surface* load_placed(const std::string& path, const std::string& fit, int width, int height,
                         Uint32 format) {
    if (path.empty() || width <= 0 || height <= 0) return nullptr;
    // A header that announces an absurd size is refused before decoding.
    if (declares_refused_size(path)) return nullptr;
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded || loaded->w <= 0 || loaded->h <= 0 ||
        static_cast<std::int64_t>(loaded->w) * loaded->h > MAX_IMAGE_PIXELS)
        return nullptr;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // Starts fully transparent: what the picture leaves uncovered ends black.
    SurfacePtr stretched(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr result(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    if (!rgba || !stretched || !result) return nullptr;
    SDL_SetSurfaceBlendMode(rgba.get(), SDL_BLENDMODE_NONE);
    const ImagePlacement place = place_image(fit, rgba->w, rgba->h, width, height);
    SDL_Rect source{place.source.x, place.source.y, place.source.w, place.source.h};
    SDL_Rect target{place.target.x, place.target.y, place.target.w, place.target.h};
    if (SDL_BlitScaled(rgba.get(), &source, stretched.get(), &target) != 0) return nullptr;
    SDL_FillRect(result.get(), nullptr, SDL_MapRGB(result->format, 0, 0, 0));
    SDL_SetSurfaceBlendMode(stretched.get(), SDL_BLENDMODE_BLEND);
    if (SDL_BlitSurface(stretched.get(), nullptr, result.get(), nullptr) != 0) return nullptr;
    SDL_SetSurfaceBlendMode(result.get(), SDL_BLENDMODE_NONE);
    return result.release();
}

}  // namespace

CustomImageAnimation::CustomImageAnimation(int width, int height, std::string path,
                                           const std::string& fit, Uint32 format)
    : BaseAnimation(width, height), image_path(std::move(path)) {
    image = load_placed(image_path, fit, width, height, format);
}

CustomImageAnimation::~CustomImageAnimation() { SDL_FreeSurface(image); }

void CustomImageAnimation::draw(SDL_Surface* surface) {
    if (image == nullptr) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        return;
    }
    SDL_BlitSurface(image, nullptr, surface, nullptr);
}

}  // namespace orbalune
