#include "overlay/image_fit.h"

#include <algorithm>
#include <cmath>

#include "config/settings_constants.h"

namespace orbalune {
namespace {

// `inner` of `outer` pixels centred in one direction; the lower side takes
// the odd pixel.
int centred(int outer, int inner) { return (outer - inner) / 2; }

int scaled(int length, double scale, int limit) {
    return std::clamp(static_cast<int>(std::lround(length * scale)), 1, limit);
}

}  // namespace

ImagePlacement place_image(std::string_view fit_text, int iw, int ih, int w, int h) {
    const std::string_view fit = image_fit_or_default(fit_text);
    const PixelRect whole_image{0, 0, iw, ih};
    const PixelRect whole_window{0, 0, w, h};
    if (fit == "fill") {
        // The larger scale covers the window; the source is the window's
        // shape cut from the picture's middle.
        const double scale = std::max(double(w) / iw, double(h) / ih);
        const int sw = scaled(w, 1.0 / scale, iw), sh = scaled(h, 1.0 / scale, ih);
        return {{centred(iw, sw), centred(ih, sh), sw, sh}, whole_window};
    }
    if (fit == "fit") {
        const double scale = std::min(double(w) / iw, double(h) / ih);
        const int tw = scaled(iw, scale, w), th = scaled(ih, scale, h);
        return {whole_image, {centred(w, tw), centred(h, th), tw, th}};
    }
    if (fit == "center") {
        // Unscaled: what overflows the window on either side is cut off.
        const int sw = std::min(iw, w), sh = std::min(ih, h);
        const PixelRect source{centred(iw, sw), centred(ih, sh), sw, sh};
        return {source, {centred(w, sw), centred(h, sh), sw, sh}};
    }
    return {whole_image, whole_window};
}

}  // namespace orbalune
