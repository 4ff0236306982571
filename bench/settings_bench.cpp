// Save and load of a realistic settings file (10 profiles, 30 palette
// records, 8 rules), against a plain write + read of the same bytes.
// Sliders save on every drag step, so one save should stay under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>

#include "config/settings.h"
#include "platform/paths.h"

namespace {
namespace fs = std::filesystem;
using orbalune::Json;
using orbalune::Settings;

void set_env(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

// A scratch APPDATA holding one record filled like a long-used installation.
struct Fixture {
    Fixture() {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("orbalune-bench-" + std::to_string(rd()));
        fs::create_directories(dir);
        set_env("APPDATA", dir.string());
        settings = std::make_unique<Settings>();
        settings->update([](Json& f) {
            for (int m = 0; m < 3; ++m)
                f["monitor_settings"]["monitor_" + std::to_string(m)] = {
                    {"mode", "aurora_drift"}, {"opacity", 0.8}, {"static_color", "#0a0a0f"},
                    {"custom_image_path", "C:/Users/player/Pictures/wallpaper.png"}};
            f["per_monitor_enabled"] = true;
            for (int i = 0; i < 30; ++i)
                f["effect_palettes"]["effect_" + std::to_string(i)] = {
                    {"color1", "#1a1a2e"}, {"color2", "#6366f1"}, {"color3", "#22d3ee"},
                    {"color4", "#f472b6"}, {"mix", 1.0},         {"saturation", 1.25},
                    {"hue_shift", -0.125}, {"brightness", 0.9}};
            for (int i = 0; i < 8; ++i)
                f["schedules"].push_back({{"type", i % 2 ? "time" : "app"},
                                          {"enabled", true},
                                          {"profile", "Profile " + std::to_string(i)},
                                          {"start", "18:00"},
                                          {"end", "23:30"},
                                          {"days", {0, 1, 2, 3, 4}},
                                          {"process", "game" + std::to_string(i) + ".exe"}});
            for (int i = 0; i < 12; ++i)
                f["effect_speed"]["effect_" + std::to_string(i)] = 1.5;
        });
        for (int i = 0; i < 10; ++i) settings->save_profile("Profile " + std::to_string(i));
        bytes = read(settings->config_file());
    }
    ~Fixture() {
        settings.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path dir;
    std::unique_ptr<Settings> settings;
    std::string bytes;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_Baseline_WriteRead(benchmark::State& state) {
    Fixture& f = fixture();
    const fs::path path = f.dir / "baseline.json";
    for (auto _ : state) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << f.bytes;
        }
        benchmark::DoNotOptimize(Fixture::read(path));
    }
    state.SetLabel(std::to_string(f.bytes.size()) + " bytes");
}

// The same bytes through the platform's durable write (temp file, flush to
// disk, rename) that every save uses.
void BM_Baseline_AtomicWriteRead(benchmark::State& state) {
    Fixture& f = fixture();
    const fs::path path = f.dir / "baseline_atomic.json";
    for (auto _ : state) {
        orbalune::platform::write_file_atomically(path, f.bytes);
        benchmark::DoNotOptimize(Fixture::read(path));
    }
}

void BM_Save(benchmark::State& state) {
    Settings& s = *fixture().settings;
    for (auto _ : state) s.save();
}

// The watch loop's reload of an unchanged file.
void BM_Load(benchmark::State& state) {
    Settings& s = *fixture().settings;
    for (auto _ : state) s.load();
}

// A file edited since the last load or save is parsed in full.
void BM_LoadAfterHandEdit(benchmark::State& state) {
    Fixture& f = fixture();
    Settings& s = *f.settings;
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        flip = !flip;
        {
            std::ofstream out(s.config_file(), std::ios::binary | std::ios::trunc);
            out << f.bytes << (flip ? " " : "");
        }
        state.ResumeTiming();
        s.load();
    }
}

// What one slider step does: change a value and save, as one step.
void BM_SetOpacity(benchmark::State& state) {
    Settings& s = *fixture().settings;
    double value = 0.5;
    for (auto _ : state) {
        value = value > 0.9 ? 0.5 : value + 0.01;
        s.set("opacity", value);
    }
}

BENCHMARK(BM_Baseline_WriteRead)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Baseline_AtomicWriteRead)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Save)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadAfterHandEdit)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetOpacity)->Repetitions(10)->ReportAggregatesOnly(true);

// Prints each benchmark's median as a ratio to the baseline's median.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto base = medians_.find("BM_Baseline_WriteRead");
        if (base == medians_.end() || base->second <= 0) return;
        std::cout << "\nmedian per operation, as a multiple of a plain write + read:\n";
        for (const auto& [name, time] : medians_)
            std::cout << "  " << name << ": " << time / base->second << "x\n";
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
