// Settings window build times: the call to the first complete paint of a new
// window, and the light/dark rebuild (the old window destroyed, a new one
// built and painted). Runs on the offscreen platform unless QT_QPA_PLATFORM
// says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#include "config/settings.h"
#include "ui/app_actions.h"
#include "ui/dialogs.h"
#include "ui/settings_bridge.h"
#include "ui/pages/dashboard_page.h"
#include "ui/pages/effects/effects_page.h"
#include "ui/settings_window.h"
#include "ui/thumbnails.h"

namespace {

struct Fixture {
    QTemporaryDir appdata;
    std::unique_ptr<orbalune::Settings> settings;
    std::unique_ptr<orbalune::ui::SettingsBridge> bridge;
    orbalune::ui::QtDialogs dialogs;
    orbalune::ui::DetachedActions actions;
    Fixture() {
        qputenv("APPDATA", appdata.path().toUtf8());
        settings = std::make_unique<orbalune::Settings>();
        settings->save_profile("Gaming");
        bridge = std::make_unique<orbalune::ui::SettingsBridge>(*settings);
    }
    std::unique_ptr<orbalune::ui::SettingsWindow> build(const std::string& page) {
        auto window = std::make_unique<orbalune::ui::SettingsWindow>(*bridge, dialogs, actions, 1,
                                                                     [] { return 1; });
        window->_switch_page(page);
        window->show();
        QApplication::processEvents();
        // The first complete paint of the window.
        benchmark::DoNotOptimize(window->grab());
        return window;
    }
};

void BM_WindowBuild(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        auto window = f.build("dashboard");
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowBuild)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LightDarkRebuild(benchmark::State& state) {
    Fixture f;
    auto window = f.build("performance");
    bool dark = true;
    for (auto _ : state) {
        dark = !dark;
        f.settings->set("ui_mode", dark ? "dark" : "light");
        window.reset();
        window = f.build("performance");
    }
}
BENCHMARK(BM_LightDarkRebuild)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DashboardBuild(benchmark::State& state) {
    Fixture f;
    const std::vector<QRect> monitors = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080),
                                         QRect(-1280, 0, 1280, 1024)};
    const orbalune::ui::Look look = orbalune::ui::Look::from_settings("dark", "ice");
    for (auto _ : state) {
        orbalune::ui::DashboardPage page({look, *f.bridge, f.dialogs, f.actions}, monitors);
        page.resize(900, 700);
        page.show();
        page._refresh_monitor_layout_preview();
        benchmark::DoNotOptimize(page.grab());
    }
}
BENCHMARK(BM_DashboardBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The Effects page under "All" (50 thumbnails and the picture card), built
// and painted; cold: every thumbnail decoded and scaled from its file again.
void effects_page_build(benchmark::State& state, bool cold) {
    Fixture f;
    const orbalune::ui::Look look = orbalune::ui::Look::from_settings("dark", "ice");
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            orbalune::ui::forget_thumbnails();
            state.ResumeTiming();
        }
        orbalune::ui::EffectsPage page({look, *f.bridge, f.dialogs, f.actions});
        page.resize(960, 700);
        page.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(page.grab());
    }
}
void BM_EffectsPageBuildWarm(benchmark::State& state) { effects_page_build(state, false); }
void BM_EffectsPageBuildCold(benchmark::State& state) { effects_page_build(state, true); }
BENCHMARK(BM_EffectsPageBuildWarm)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EffectsPageBuildCold)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Baseline in the same run: a bare top-level widget built, shown and painted.
void BM_BareWindowBaseline(benchmark::State& state) {
    for (auto _ : state) {
        QWidget window;
        window.resize(1180, 760);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_BareWindowBaseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
