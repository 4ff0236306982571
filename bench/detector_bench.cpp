// Cost of one fullscreen query: the matching alone (fake desktop) and, when a
// display is available, the whole query against the X server, next to one
// bare X round trip as the baseline of the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "detect/fullscreen_detector.h"

// Last: Xlib's macros clash with the headers above.
#include <X11/Xlib.h>

namespace {
using namespace orbalune;

class FixedDesktop : public platform::Desktop {
public:
    std::vector<platform::MonitorInfo> monitors() override {
        return {{{0, 0, 1920, 1080}, true}, {{1920, 0, 2560, 1440}, false},
                {{4480, 0, 1920, 1080}, false}};
    }
    std::optional<platform::ForegroundWindow> foreground_window() override {
        platform::ForegroundWindow w;
        w.handle = 1;
        w.class_name = "Game";
        w.rect = {4480, 0, 1920, 1080};
        w.minimized = false;
        return w;
    }
    std::optional<platform::ForegroundWindow> window(std::uintptr_t) override {
        return foreground_window();
    }
};

void BM_DetectorMatching(benchmark::State& state) {
    FullscreenDetector detector(std::make_shared<FixedDesktop>());
    for (auto _ : state) benchmark::DoNotOptimize(detector.get_fullscreen_monitor());
}
BENCHMARK(BM_DetectorMatching);

void BM_DetectorQueryX11(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY");
        return;
    }
    FullscreenDetector detector;
    for (auto _ : state) benchmark::DoNotOptimize(detector.get_fullscreen_monitor());
}
BENCHMARK(BM_DetectorQueryX11)->Unit(benchmark::kMicrosecond);

void BM_BareXRoundTrip(benchmark::State& state) {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        state.SkipWithError("no DISPLAY");
        return;
    }
    for (auto _ : state) XSync(dpy, False);
    XCloseDisplay(dpy);
}
BENCHMARK(BM_BareXRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
