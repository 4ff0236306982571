// Where a custom picture goes on its monitor for each way of fitting it.
#pragma once

#include <string_view>

namespace orbalune {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The part of the picture that is shown and the window rectangle it is
// scaled into; the rest of the window is black.
struct ImagePlacement {
    PixelRect source;
    PixelRect target;
    bool operator==(const ImagePlacement&) const = default;
};

// `fit` is one of IMAGE_FITS (anything else stretches):
//   stretch  the whole picture over the whole window;
//   fill     the window covered at the picture's shape, the overflow cropped
//            evenly from both sides;
//   fit      the whole picture at its shape, centred, black bars beside it;
//   center   the picture at its own pixel size, centred, cropped evenly when
//            larger than the window.
// Sizes must be positive.
ImagePlacement place_image(std::string_view fit, int image_width, int image_height, int width,
                           int height);

}  // namespace orbalune
