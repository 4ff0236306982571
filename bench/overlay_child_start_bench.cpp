// Time from starting an overlay child to its first presented frame: the
// child is started with --overlay-child, and one root pixel of its monitor
// is read until it shows the overlay's red. Needs DISPLAY (a test desktop)
// and ORBALUNE_EXE; overlay_child_bench.sh runs it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "overlay/overlay_start_values.h"

namespace {

using namespace orbalune;
namespace fs = std::filesystem;

bool pixel_is_red(Display* dpy, int x, int y) {
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return ((p >> 16) & 0xff) > 240 && ((p >> 8) & 0xff) < 16 && (p & 0xff) < 16;
}

bool pixel_is_black(Display* dpy, int x, int y) {
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long p = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return p == 0;
}

void start_to_first_frame(benchmark::State& state, const std::string& mode) {
    const char* exe = std::getenv("ORBALUNE_EXE");
    Display* dpy = XOpenDisplay(nullptr);
    if (exe == nullptr || dpy == nullptr) {
        state.SkipWithError("needs ORBALUNE_EXE and DISPLAY");
        return;
    }
    // A shader that draws red, in a private user shader folder.
    const fs::path appdata = fs::temp_directory_path() / ("orbalune-start-bench-" + std::to_string(getpid()));
    fs::create_directories(appdata / "Orbalune" / "shaders");
    std::ofstream(appdata / "Orbalune" / "shaders" / "bench_red.glsl")
        << "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
    const std::string appdata_env = "APPDATA=" + appdata.string();

    OverlayStartValues v;
    v.monitor = {0, 0, 640, 360};
    v.mode = mode;
    v.accent_color = "#ff0000";
    v.transition_ms = 0;
    const std::string json = start_values_to_json(v).dump();

    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            putenv(const_cast<char*>(appdata_env.c_str()));
            execl(exe, exe, OVERLAY_CHILD_SWITCH, json.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        bool shown = false;
        while (!shown && std::chrono::steady_clock::now() - begin < std::chrono::seconds(20)) {
            shown = pixel_is_red(dpy, 320, 180);
            if (!shown) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        const auto end = std::chrono::steady_clock::now();
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (!shown) {
            state.SkipWithError("the overlay never showed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        // Let the window go before the next start.
        while (!pixel_is_black(dpy, 320, 180)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    fs::remove_all(appdata);
    XCloseDisplay(dpy);
}

double worst(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK_CAPTURE(start_to_first_frame, plain, std::string("static_color"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)
    ->ComputeStatistics("max", worst)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(start_to_first_frame, shader, std::string("bench_red"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)
    ->ComputeStatistics("max", worst)->ReportAggregatesOnly(true);
