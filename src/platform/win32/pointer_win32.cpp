#include <windows.h>

#include "platform/pointer.h"

namespace orbalune::platform {
namespace {

class Win32PointerReader final : public PointerReader {
public:
    std::optional<Point> position() override {
        // Physical pixels: the process is per-monitor DPI aware (manifest).
        POINT p{};
        if (!GetCursorPos(&p)) return std::nullopt;
        return Point{static_cast<int>(p.x), static_cast<int>(p.y)};
    }
};

}  // namespace

std::unique_ptr<PointerReader> make_pointer_reader() { return std::make_unique<Win32PointerReader>(); }

}  // namespace orbalune::platform
