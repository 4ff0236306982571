// The statistics sampler: CPU load from /proc/stat snapshots, memory from
// /proc/meminfo, nvidia-smi's answer, and the GPU method chosen once.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/paths.h"
#include "platform/system_stats.h"
#include "stats/stats_collector.h"

namespace orbalune {
namespace {
using platform::CapturedRun;

TEST(ProcFigures, CpuBusyShareBetweenTwoSnapshots) {
    const auto before = platform::parse_proc_stat(
        "cpu  100 0 100 700 100 0 0 0 0 0\ncpu0 50 0 50 350 50 0 0 0 0 0\nintr 1 2 3\n");
    // 400 more jiffies, of which 100 idle and 0 iowait: 75 % busy.
    const auto after = platform::parse_proc_stat("cpu  250 0 250 800 100 0 0 0 0 0\n");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->total, 1000u);
    EXPECT_EQ(before->idle, 800u);  // idle + iowait
    EXPECT_DOUBLE_EQ(platform::cpu_busy_percent(*before, *after), 75.0);
    // iowait counts as idle; guest fields (9th, 10th) are not in the total.
    const auto io = platform::parse_proc_stat("cpu  100 0 100 700 300 0 0 0 999 999\n");
    EXPECT_DOUBLE_EQ(platform::cpu_busy_percent(*before, *io), 0.0);
    // No time passed: 0, not a division by zero.
    EXPECT_DOUBLE_EQ(platform::cpu_busy_percent(*after, *after), 0.0);
    EXPECT_FALSE(platform::parse_proc_stat("intr 1 2\n").has_value());
    EXPECT_FALSE(platform::parse_proc_stat("cpu  1 2 3\n").has_value());
}

TEST(ProcFigures, MemoryInUse) {
    EXPECT_DOUBLE_EQ(*platform::parse_meminfo_percent(
                         "MemTotal:        8000 kB\nMemFree:  100 kB\nMemAvailable:    2000 kB\n"),
                     75.0);
    EXPECT_FALSE(platform::parse_meminfo_percent("MemTotal: 8000 kB\n").has_value());
}

TEST(NvidiaSmi, Answers) {
    struct Case {
        std::optional<CapturedRun> run;
        double expected;
    };
    const Case cases[] = {
        {CapturedRun{0, "54\n"}, 54.0},
        {CapturedRun{0, "  61\n48\n"}, 61.0},  // two GPUs: the first
        {CapturedRun{9, "54\n"}, -1.0},        // non-zero exit
        {CapturedRun{0, " \n"}, -1.0},         // blank
        {CapturedRun{0, "[N/A]\n"}, -1.0},     // unparsable
        {std::nullopt, -1.0},                  // missing tool or time limit
    };
    for (const auto& c : cases)
        EXPECT_EQ(nvidia_smi_temperature(c.run), c.expected) << (c.run ? c.run->output : "none");
}

TEST(CapturedRuns, OutputExitCodeMissingProgramAndTimeLimit) {
    // Uses sh and sleep; the Windows build has its own test of captured runs.
    if (platform::executable_path().extension() == ".exe" || !std::filesystem::exists("/bin/sh"))
        GTEST_SKIP() << "needs a POSIX shell";
    const auto ok = platform::run_captured("sh", {"-c", "echo 54; echo 48"}, std::chrono::seconds(5));
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->exit_code, 0);
    EXPECT_EQ(nvidia_smi_temperature(ok), 54.0);
    const auto failed = platform::run_captured("sh", {"-c", "echo 54; exit 3"}, std::chrono::seconds(5));
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->exit_code, 3);
    EXPECT_FALSE(platform::run_captured("orbalune-no-such-tool", {}, std::chrono::seconds(5)));
    EXPECT_FALSE(platform::run_captured("sleep", {"30"}, std::chrono::milliseconds(200)));
}

TEST(SensorReadings, FirstPositiveAcrossGroups) {
    EXPECT_EQ(first_positive_reading({}), -1.0);
    EXPECT_EQ(first_positive_reading({{0.0, -5.0}, {}, {0.0}}), -1.0);  // 0 is unavailable
    EXPECT_EQ(first_positive_reading({{0.0}, {42.5, 60.0}}), 42.5);
}

// System figures with set answers that count the WMI probes.
class SetStats : public platform::SystemStats {
public:
    std::optional<double> cpu = 12.5, memory = 40.0;
    double wmi = -1.0;
    std::vector<std::vector<double>> sensors;
    int wmi_probes = 0;

    bool available() override { return true; }
    std::optional<double> cpu_percent() override { return cpu; }
    std::optional<double> memory_percent() override { return memory; }
    std::vector<std::vector<double>> temperature_sensors() override { return sensors; }
    double wmi_gpu_temperature() override {
        ++wmi_probes;
        return wmi;
    }
};

class StatsCollectorTest : public ::testing::Test {
protected:
    StatsSources sources() {
        StatsSources s;
        s.nvidia_gpu_temperature = [this] {
            ++nvidia_runs;
            return nvidia;
        };
        return s;
    }
    std::unique_ptr<platform::SharedBlock> block =
        platform::SharedBlock::create(platform::unique_block_name("statstest"));
    double nvidia = -1.0;
    int nvidia_runs = 0;
};

TEST_F(StatsCollectorTest, NeitherGpuSourceProbesBothOnceThenNever) {
    StatsCollector collector(*block, sources());
    SetStats stats;
    collector.sample(stats);
    EXPECT_EQ(block->read(0), 12.5f);
    EXPECT_EQ(block->read(1), 40.0f);
    EXPECT_EQ(block->read(2), -1.0f);
    EXPECT_EQ(block->read(3), -1.0f);  // no sensors
    EXPECT_EQ(collector.gpu_method(), GpuMethod::NONE);
    for (int i = 0; i < 3; ++i) collector.sample(stats);
    EXPECT_EQ(stats.wmi_probes, 1);
    EXPECT_EQ(nvidia_runs, 1);
}

TEST_F(StatsCollectorTest, MethodIsRememberedAndANewCollectorProbesAfresh) {
    SetStats stats;
    nvidia = 66.0;
    {
        StatsCollector collector(*block, sources());
        collector.sample(stats);
        EXPECT_EQ(collector.gpu_method(), GpuMethod::NVIDIA_TOOL);
        EXPECT_EQ(block->read(2), 66.0f);
        // The tool fails later: -1 for that sample, no switch to WMI.
        nvidia = -1.0;
        stats.wmi = 50.0;
        collector.sample(stats);
        EXPECT_EQ(block->read(2), -1.0f);
        EXPECT_EQ(stats.wmi_probes, 1);
    }
    StatsCollector fresh(*block, sources());
    fresh.sample(stats);
    EXPECT_EQ(fresh.gpu_method(), GpuMethod::WMI);
    EXPECT_EQ(block->read(2), 50.0f);
}

TEST_F(StatsCollectorTest, FailedStepSkipsTheRestOfTheSample) {
    StatsCollector collector(*block, sources());
    SetStats stats;
    stats.sensors = {{0.0, 55.0}};
    collector.sample(stats);
    EXPECT_EQ(block->read(3), 55.0f);
    stats.cpu = 80.0;
    stats.memory = std::nullopt;
    stats.sensors = {{70.0}};
    collector.sample(stats);
    EXPECT_EQ(block->read(0), 80.0f);
    EXPECT_EQ(block->read(1), 40.0f);  // kept
    EXPECT_EQ(block->read(3), 55.0f);  // skipped
}

TEST_F(StatsCollectorTest, WorkerSamplesRealFiguresUntilStopped) {
    StatsCollector collector(*block, sources());
    collector.start();
    collector.start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (block->read(1) == 0.0f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    collector.stop();
    EXPECT_GT(block->read(1), 0.0f);
    EXPECT_LE(block->read(1), 100.0f);
    EXPECT_GE(block->read(0), 0.0f);
    EXPECT_LE(block->read(0), 100.0f);
}

}  // namespace
}  // namespace orbalune
