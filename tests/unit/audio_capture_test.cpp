// Audio capture: the smoothing of the three bands, and the worker's failure
// rules against a scripted peak meter.
#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "stats/audio_capture.h"
#include "support/test_env.h"

namespace orbalune {
namespace {
using namespace std::chrono_literals;

TEST(AudioLevels, SettleAtTheGainsAndDecayGeometrically) {
    struct Case {
        float peak;
        double bass, mid, treble;
    };
    // A constant peak settles at the capped gains.
    const Case plateaus[] = {{1.0f, 1.0, 0.9, 0.6}, {0.5f, 0.65, 0.45, 0.3}, {0.8f, 1.0, 0.72, 0.48}};
    for (const auto& c : plateaus) {
        AudioLevels levels;
        for (int i = 0; i < 200; ++i) levels.feed(c.peak);
        EXPECT_NEAR(levels.bass, c.bass, 1e-6) << c.peak;
        EXPECT_NEAR(levels.mid, c.mid, 1e-6) << c.peak;
        EXPECT_NEAR(levels.treble, c.treble, 1e-6) << c.peak;
        EXPECT_EQ(levels.volume, c.peak);
    }

    // The first samples of a tone, then silence.
    AudioLevels levels;
    levels.feed(0.8f);  // bass target capped at 1.0
    EXPECT_NEAR(levels.bass, 0.3, 1e-9);
    EXPECT_NEAR(levels.mid, 0.25 * 0.72, 1e-7);
    EXPECT_NEAR(levels.treble, 0.2 * 0.48, 1e-7);
    const AudioLevels before = levels;
    levels.feed(0.0f);
    EXPECT_EQ(levels.volume, 0.0f);  // volume is not smoothed
    EXPECT_NEAR(levels.bass, before.bass * 0.7, 1e-12);
    EXPECT_NEAR(levels.mid, before.mid * 0.75, 1e-12);
    EXPECT_NEAR(levels.treble, before.treble * 0.8, 1e-12);
}

// A meter that plays a script: each entry is a peak or a failed read (nullopt);
// after the script it reads the last value. Opens can be made to fail.
struct Script {
    std::mutex mutex;
    std::deque<std::optional<float>> reads;
    std::optional<float> after = 0.0f;
    int opens = 0;
    int failing_opens = 0;  // this many opens fail first
    int reads_done = 0;
    bool device_changed = false;  // the default device changes (reported once)
    int device_checks = 0;
};

class ScriptedMeter : public platform::PeakMeter {
public:
    explicit ScriptedMeter(std::shared_ptr<Script> s) : s_(std::move(s)) {}
    void open() override {
        std::lock_guard<std::mutex> g(s_->mutex);
        ++s_->opens;
        if (s_->failing_opens > 0) {
            --s_->failing_opens;
            throw std::runtime_error("no playback device");
        }
    }
    std::optional<float> read_peak() override {
        std::lock_guard<std::mutex> g(s_->mutex);
        ++s_->reads_done;
        if (s_->reads.empty()) return s_->after;
        auto v = s_->reads.front();
        s_->reads.pop_front();
        return v;
    }
    bool default_device_changed() override {
        std::lock_guard<std::mutex> g(s_->mutex);
        ++s_->device_checks;
        return std::exchange(s_->device_changed, false);
    }

private:
    std::shared_ptr<Script> s_;
};

class AudioCaptureTest : public ::testing::Test {
protected:
    AudioCapture::MeterFactory factory() {
        return [s = script] { return std::make_unique<ScriptedMeter>(s); };
    }
    int reads() {
        std::lock_guard<std::mutex> g(script->mutex);
        return script->reads_done;
    }
    void wait_for_reads(int n) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (reads() < n && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        ASSERT_GE(reads(), n);
    }

    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::unique_ptr<platform::SharedBlock> block =
        platform::SharedBlock::create(platform::unique_block_name("audiotest"));
};

TEST_F(AudioCaptureTest, FailedReadsGiveZerosAndReopenEveryThirty) {
    // Sound, then 65 failed reads, then sound again.
    script->reads.push_back(1.0f);
    for (int i = 0; i < 65; ++i) script->reads.push_back(std::nullopt);
    script->after = 0.5f;
    script->failing_opens = 0;
    AudioCapture capture(*block, factory());
    capture.start();
    capture.start();  // one worker only
    wait_for_reads(20);
    // Mid-failure: every entry reads zero.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(block->read(i), 0.0f) << i;
    wait_for_reads(66 + 200);
    capture.stop();
    {
        std::lock_guard<std::mutex> g(script->mutex);
        EXPECT_EQ(script->opens, 3);  // the first open plus one per 30 failures
    }
    // Levels again afterwards, at the 0.5 plateau.
    EXPECT_NEAR(block->read(0), 0.65f, 1e-4);
    EXPECT_NEAR(block->read(1), 0.45f, 1e-4);
    EXPECT_NEAR(block->read(2), 0.3f, 1e-4);
    EXPECT_EQ(block->read(3), 0.5f);
    // Stopping keeps the last values.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(block->read(3), 0.5f);
}

TEST_F(AudioCaptureTest, NoDeviceAtStartPrintsTheNoticeOnceAndRetriesUntilOneAppears) {
    script->failing_opens = 2;  // no device at start, nor 2 s later
    script->after = 0.5f;
    block->write(0, 0.7f);  // stale values are cleared
    AudioCapture capture(*block, factory());
    EXPECT_EQ(capture.device(), AudioCapture::Device::unknown);
    ::testing::internal::CaptureStderr();
    capture.start();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while ((block->read(0) != 0.0f || capture.device() == AudioCapture::Device::unknown) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(block->read(0), 0.0f);
    EXPECT_EQ(capture.device(), AudioCapture::Device::missing);
    capture.start();  // still running: does nothing
    {
        std::lock_guard<std::mutex> g(script->mutex);
        EXPECT_EQ(script->reads_done, 0);  // nothing is read without a meter
    }
    // The third try finds the device; levels follow.
    wait_for_reads(100);
    EXPECT_EQ(capture.device(), AudioCapture::Device::open);
    const std::string out = ::testing::internal::GetCapturedStderr();
    capture.stop();
    EXPECT_EQ(out,
              "[AudioCapture] Could not open the audio peak meter -- Audio Reactive stays inactive "
              "until a playback device can be opened. Details:\nno playback device\n");
    EXPECT_NEAR(block->read(0), 0.65f, 1e-3);
    std::lock_guard<std::mutex> g(script->mutex);
    EXPECT_EQ(script->opens, 3);
}

TEST_F(AudioCaptureTest, ReopensWhenTheDefaultDeviceChanges) {
    script->after = 0.5f;
    AudioCapture capture(*block, factory());
    capture.start();
    wait_for_reads(10);
    {
        std::lock_guard<std::mutex> g(script->mutex);
        EXPECT_EQ(script->opens, 1);
        script->device_changed = true;  // the user picks other speakers
    }
    // Asked every 2 s: reopened once at the next check, and only then.
    wait_for_reads(AudioCapture::CHECK_DEVICE_EVERY * 2 + 10);
    capture.stop();
    std::lock_guard<std::mutex> g(script->mutex);
    EXPECT_EQ(script->opens, 2);
    EXPECT_GE(script->device_checks, 2);
}

TEST_F(AudioCaptureTest, StopWithoutStartReturnsAtOnceAndRestartWorks) {
    AudioCapture capture(*block, factory());
    const auto begin = std::chrono::steady_clock::now();
    capture.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 100ms);

    script->after = 1.0f;
    capture.start();
    wait_for_reads(100);
    capture.stop();
    EXPECT_NEAR(block->read(0), 1.0f, 1e-4);
    // A stopped capture can start again.
    {
        std::lock_guard<std::mutex> g(script->mutex);
        script->after = 0.5f;
        script->reads_done = 0;
    }
    capture.start();
    wait_for_reads(100);
    capture.stop();
    EXPECT_NEAR(block->read(0), 0.65f, 1e-4);
}

}  // namespace
}  // namespace orbalune
