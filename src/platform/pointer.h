// Where the mouse pointer is, read on demand (the idle cover asks a few times
// a second while its rule is on; nothing is read otherwise).
#pragma once

#include <memory>
#include <optional>

namespace orbalune::platform {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

class PointerReader {
public:
    virtual ~PointerReader() = default;
    // The pointer's position in virtual-desktop pixels (the monitors'
    // coordinates), or nullopt when it cannot be read (X11: the pointer is
    // on another screen; Windows: the secure desktop is shown).
    virtual std::optional<Point> position() = 0;
};

// X11: XQueryPointer on a display connection of its own; Windows:
// GetCursorPos. Never null; a reader without a display reads nothing.
std::unique_ptr<PointerReader> make_pointer_reader();

}  // namespace orbalune::platform
