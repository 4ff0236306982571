// The system widget's figures: statuses against their thresholds, rows and
// panel sizes, the GPU and network readings, and where the panel sits.
#include <gtest/gtest.h>

#include "platform/system_stats.h"
#include "stats/system_widget_model.h"
#include "stats/system_widget_sampler.h"

namespace orbalune {
namespace {

TEST(SystemWidgetModel, StatusesFollowTheThresholds) {
    struct Case {
        const char* key;
        double value;
        const char* status;
    };
    for (const auto& c : std::vector<Case>{{"cpu", 59.9, "ok"},
                                           {"cpu", 60, "warn"},
                                           {"cpu", 84.9, "warn"},
                                           {"cpu", 85, "crit"},
                                           {"ram", 100, "crit"},
                                           {"gpu_temp", 69, "ok"},
                                           {"gpu_temp", 70, "warn"},
                                           {"network", 5000, "neutral"},
                                           {"cpu", -1, "neutral_na"}})
        EXPECT_EQ(status_for(c.key, c.value), c.status) << c.key << " " << c.value;
    EXPECT_EQ(format_rate(1024), "1.0MB/s");
    EXPECT_EQ(format_rate(1536), "1.5MB/s");
    EXPECT_EQ(format_rate(512.4), "512KB/s");
}

TEST(SystemWidgetModel, RowsSizesAndTheAccentBand) {
    const WidgetSample known{42.4, 61, 90, 55, 2048, 10};
    const auto rows = build_rows(known, Json::object());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].value, "42%");
    EXPECT_EQ(rows[1].status, "warn");
    EXPECT_EQ(rows[3].value, "55\u00b0C");
    EXPECT_FALSE(rows[3].bar.has_value());
    EXPECT_EQ(rows[4].value, "\u21932.0MB/s \u219110KB/s");
    EXPECT_EQ(worst_status(rows), "crit");
    EXPECT_EQ(panel_size(rows, false, false), (PanelSize{190, 156}));
    EXPECT_EQ(panel_size(rows, true, false), (PanelSize{168, 104}));
    EXPECT_EQ(panel_size(rows, false, true).height, 171);

    // Nothing known yet: N/A without bars, and the band stays green.
    const auto unknown = build_rows(WidgetSample{}, Json{{"cpu", true}, {"network", true}});
    EXPECT_EQ(unknown[0].value, "N/A");
    EXPECT_EQ(unknown[0].status, "neutral_na");
    EXPECT_EQ(unknown[4].value, "N/A");
    EXPECT_EQ(worst_status(unknown), "ok");
    // Hidden metrics; all hidden gives the one explaining row.
    EXPECT_EQ(build_rows(known, Json{{"ram", false}, {"gpu_usage", false}}).size(), 3u);
    const auto none = build_rows(known, Json{{"cpu", false}, {"ram", false}, {"gpu_usage", false},
                                             {"gpu_temp", false}, {"network", false}});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].value, "no metrics enabled");
    EXPECT_EQ(worst_status(none), "ok");
    // A stored map of another type shows everything.
    EXPECT_EQ(build_rows(known, Json::array()).size(), 5u);
}

TEST(SystemWidgetModel, GpuAndNetworkReadings) {
    using platform::CapturedRun;
    EXPECT_EQ(parse_nvidia_gpu_pair(CapturedRun{0, " 65, 37\n70, 1\n"}), std::make_pair(65.0, 37.0));
    for (const auto& bad : std::vector<std::optional<CapturedRun>>{
             std::nullopt, CapturedRun{1, "65, 37"}, CapturedRun{0, "  \n"}, CapturedRun{0, "65"},
             CapturedRun{0, "[N/A], 37"}})
        EXPECT_EQ(parse_nvidia_gpu_pair(bad), std::nullopt);
    const auto rates = network_rates({1000, 500, 10.0}, {1000 + 2048 * 2, 500 + 1024, 12.0});
    EXPECT_DOUBLE_EQ(rates.first, 2.0);
    EXPECT_DOUBLE_EQ(rates.second, 0.5);
    // Counters that went back (an interface reset) read as no traffic.
    EXPECT_DOUBLE_EQ(network_rates({5000, 5000, 1}, {10, 10, 2}).first, 0.0);
    EXPECT_EQ(platform::parse_net_dev(
                  "Inter-|   Receive |  Transmit\n face |bytes packets ...\n"
                  "    lo: 900 1 0 0 0 0 0 0 900 1 0 0 0 0 0 0\n"
                  "  eth0: 1000 5 0 0 0 0 0 0 300 4 0 0 0 0 0 0\n"
                  " wlan0: 24 1 0 0 0 0 0 0 6 1 0 0 0 0 0 0\n"),
              std::make_pair(std::uint64_t{1024}, std::uint64_t{306}));
}

TEST(SystemWidgetModel, PlacementByCornerMonitorAndCustomCorner) {
    // Work areas; the third monitor (left of the first) is the primary one.
    const WidgetAreas areas{{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}, {-1280, 30, 1280, 690}}, 2};
    struct Case {
        const char* position;
        int monitor;
        std::optional<double> x, y;
        std::pair<int, int> at;
    };
    for (const auto& c : std::vector<Case>{
             {"top_right", 0, {}, {}, {1920 - 190 - 14, 14}},
             {"top_left", 2, {}, {}, {-1280 + 14, 30 + 14}},
             {"bottom_left", 1, {}, {}, {1920 + 14, 1024 - 156 - 14}},
             {"bottom_right", 2, {}, {}, {-190 - 14, 30 + 690 - 156 - 14}},
             {"bottom_right", 0, {}, {}, {1920 - 190 - 14, 1040 - 156 - 14}},
             {"sideways", 0, {}, {}, {1920 - 190 - 14, 14}},
             {"top_left", 5, {}, {}, {-1280 + 14, 30 + 14}},       // a monitor that is gone: the primary
             {"custom", 0, {}, {}, {1920 - 190 - 14, 14}},        // never dragged
             {"custom", 0, 2000.0, 300.0, {2000, 300}},
             {"custom", 1, 9000.0, 9000.0, {1920 + 1280 - 190 - 14, 14}},  // off every screen
             {"custom", 4, 9000.0, 9000.0, {-190 - 14, 30 + 14}}})       // and its monitor gone
        EXPECT_EQ(widget_position(c.position, c.monitor, c.x, c.y, areas, 190, 156), c.at)
            << c.position << " " << c.monitor;
    // With no monitor list at all: a 1920 x 1080 screen at the origin.
    EXPECT_EQ(widget_position("bottom_left", 0, {}, {}, WidgetAreas{}, 190, 156),
              std::make_pair(14, 1080 - 156 - 14));
}

// Figures that a test sets.
class FixedStats : public platform::SystemStats {
public:
    bool available() override { return true; }
    std::optional<double> cpu_percent() override { return 30; }
    std::optional<double> memory_percent() override { return 50; }
    std::vector<std::vector<double>> temperature_sensors() override { return {}; }
    double wmi_gpu_temperature() override { return -1; }
    std::optional<std::pair<std::uint64_t, std::uint64_t>> network_totals() override {
        return std::make_pair(received, std::uint64_t{0});
    }
    std::uint64_t received = 0;
};

TEST(SystemWidgetSampler, NetworkNeedsTwoSamplesAndAFailedGpuToolIsNeverRunAgain) {
    int tool_runs = 0;
    double now = 100;
    SystemWidgetSampler sampler(SystemWidgetSampler::Sources{
        {}, [&] { ++tool_runs; return std::optional<platform::CapturedRun>(); }, [&] { return now; },
        [] { return std::unique_ptr<platform::NvidiaGpu>(); }});  // no NVML here
    FixedStats stats;
    sampler.sample(stats);
    WidgetSample first = sampler.latest();
    EXPECT_EQ(first.cpu, 30);
    EXPECT_EQ(first.net_down, -1);
    EXPECT_EQ(first.gpu_temp, -1);
    stats.received = 1024 * 10;
    now += 2;
    sampler.sample(stats);
    EXPECT_DOUBLE_EQ(sampler.latest().net_down, 5.0);
    EXPECT_EQ(tool_runs, 1);
    EXPECT_TRUE(sampler.gpu_given_up());
}

// The driver's library answering as a test says.
class ScriptedGpu : public platform::NvidiaGpu {
public:
    explicit ScriptedGpu(std::optional<platform::GpuReading>& answer) : answer_(answer) {}
    std::optional<platform::GpuReading> read() override { return answer_; }

private:
    std::optional<platform::GpuReading>& answer_;
};

TEST(SystemWidgetSampler, NvmlWhereItExistsStartsNoToolAndAFailedReadIsOneSampleNA) {
    int tool_runs = 0, opens = 0;
    std::optional<platform::GpuReading> answer = platform::GpuReading{64.0, 37.0};
    SystemWidgetSampler sampler(SystemWidgetSampler::Sources{
        {}, [&] { ++tool_runs; return std::optional<platform::CapturedRun>(); }, [] { return 1.0; },
        [&] {
            ++opens;
            return std::unique_ptr<platform::NvidiaGpu>(std::make_unique<ScriptedGpu>(answer));
        }});
    FixedStats stats;
    sampler.sample(stats);
    EXPECT_EQ(sampler.latest().gpu_temp, 64.0);
    EXPECT_EQ(sampler.latest().gpu_usage, 37.0);
    answer = std::nullopt;  // the driver fails once
    sampler.sample(stats);
    EXPECT_EQ(sampler.latest().gpu_temp, -1.0);
    EXPECT_EQ(sampler.latest().gpu_usage, -1.0);
    answer = platform::GpuReading{66.0, 90.0};
    sampler.sample(stats);
    EXPECT_EQ(sampler.latest().gpu_temp, 66.0);
    EXPECT_EQ(sampler.latest().gpu_usage, 90.0);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(tool_runs, 0);
    EXPECT_FALSE(sampler.gpu_given_up());
}

}  // namespace
}  // namespace orbalune
