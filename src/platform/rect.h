// The one rectangle type: monitors, windows and boxes drawn on them.
#pragma once

namespace orbalune::platform {

// A rectangle in pixels: virtual-desktop pixels for monitors and windows,
// window pixels for boxes drawn inside one.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

}  // namespace orbalune::platform
