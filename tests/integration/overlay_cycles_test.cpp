// Overlay start/stop cycles through the real manager and real children on a
// test desktop: no child process, zombie, file descriptor or shared-memory
// block may be left over. ORBALUNE_CYCLES sets the number of cycles (20 by
// default; bench/overlay_cycles_bench.sh runs 500); the main process's memory
// growth is printed as a slope, never asserted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "overlay/overlay_manager.h"
#include "platform/child_process.h"
#include "support/test_env.h"
#include "support/x11/test_desktop.h"

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The shared memory blocks this process made. Others come and go meanwhile:
// tests running beside this one, and the removal of stale blocks at each
// application start.
std::set<std::string> shm_names() {
    std::set<std::string> names;
    const std::string mark = "_" + std::to_string(::getpid()) + "_";
    std::error_code ec;
    for (fs::directory_iterator it("/dev/shm", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find(mark) != std::string::npos) names.insert(name);
    }
    return names;
}

int open_descriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n - 1;  // the iterator's own
}

// Processes whose parent is this one, and how many of them are zombies.
std::pair<int, int> own_children() {
    const std::string self = std::to_string(::getpid());
    int alive = 0, zombies = 0;
    for (const auto& e : fs::directory_iterator("/proc")) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(e.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...: comm may hold spaces, so read after ')'.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) != 2) continue;
        if (std::to_string(ppid) != self) continue;
        (state == 'Z' ? zombies : alive) += 1;
    }
    return {alive, zombies};
}

double resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

bool has_window(long pid) {
    const std::string out =
        run("xdotool search --all --pid " + std::to_string(pid) + " --name 'Orbalune Overlay' 2>/dev/null");
    return !out.empty();
}

TEST(OverlayCycles, StartStopCyclesLeaveNothingBehind) {
    const char* given = std::getenv("ORBALUNE_CYCLES");
    const int cycles = given && std::atoi(given) > 0 ? std::atoi(given) : 20;
    TestDesktop desktop({.monitors = 3});
    TempDir appdata;
    ScopedEnv env("APPDATA", appdata.path().string());
    const std::set<std::string> shm_before = shm_names();
    const Monitor monitors[] = {{640, 0, 640, 360}, {1280, 0, 640, 360}};

    std::vector<double> rss;
    int fds_after_warm_up = 0, windows_seen = 0, leaked_children = 0;
    {
        OverlayManager::Options options;
        // The real overlay child: the overlay executable.
        options.launcher = [](const std::vector<std::string>& arguments) {
            return platform::ChildProcess::spawn(overlay_executable(), arguments);
        };
        OverlayManager manager(std::move(options));
        manager.set_mode("static_color");
        manager.set_transition_duration(0);
        const std::set<std::string> shm_running = shm_names();
        for (int cycle = 0; cycle < cycles; ++cycle) {
            manager.start_overlays(std::vector<Monitor>(std::begin(monitors), std::end(monitors)));
            const auto ids = manager.child_ids();
            ASSERT_EQ(ids.size(), 2u);
            // Each child is up with its window before it is stopped.
            for (long pid : ids)
                if (wait_until([&] { return has_window(pid); }, 10s)) ++windows_seen;
            manager.stop_overlays();
            for (long pid : ids)
                if (!process_gone(static_cast<pid_t>(pid))) ++leaked_children;
            if (cycle == 2) fds_after_warm_up = open_descriptors();
            if (cycle >= 2) rss.push_back(resident_kib());
        }
        EXPECT_EQ(shm_names(), shm_running);
        EXPECT_EQ(open_descriptors(), fds_after_warm_up);
    }
    EXPECT_EQ(windows_seen, 2 * cycles);
    EXPECT_EQ(leaked_children, 0);
    const auto [alive, zombies] = own_children();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(zombies, 0);
    EXPECT_EQ(shm_names(), shm_before);

    // Least-squares slope of the resident size over the cycles after warm-up.
    const double n = static_cast<double>(rss.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < rss.size(); ++i) {
        const double x = static_cast<double>(i);
        sx += x, sy += rss[i], sxx += x * x, sxy += x * rss[i];
    }
    const double slope = n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0.0;
    std::printf("overlay cycles: %d cycles, %d children, %d windows seen, leaked children %d, zombies %d; "
                "main-process resident size %.0f KiB after warm-up, %.0f KiB at the end, slope %.2f KiB/cycle\n",
                cycles, 2 * cycles, windows_seen, leaked_children, zombies, rss.empty() ? 0.0 : rss.front(),
                rss.empty() ? 0.0 : rss.back(), slope);
}

}  // namespace
}  // namespace orbalune::testing
