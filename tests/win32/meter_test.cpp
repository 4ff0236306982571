// The Core Audio peak meter fails soft where the system has none (Wine
// answers E_NOINTERFACE): the capture prints its notice once, the block
// reads zeros and nothing else is disturbed. On real Windows the meter opens
// and reads a peak within 0..1.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "platform/peak_meter.h"
#include "stats/audio_capture.h"

namespace orbalune::platform {
namespace {
using namespace std::chrono_literals;

TEST(Win32Meter, OpensAndReadsOrFailsWithDetails) {
    auto meter = make_peak_meter();
    try {
        meter->open();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("failed"), std::string::npos) << e.what();
        EXPECT_FALSE(meter->read_peak().has_value());
        return;
    }
    const auto peak = meter->read_peak();
    ASSERT_TRUE(peak.has_value());
    EXPECT_GE(*peak, 0.0f);
    EXPECT_LE(*peak, 1.0f);
}

TEST(Win32Meter, CaptureOverTheSystemMeterKeepsTheBlockValid) {
    auto block = SharedBlock::create(unique_block_name("metertest"));
    ASSERT_NE(block, nullptr);
    block->write(0, 0.9f);
    AudioCapture capture(*block);
    ::testing::internal::CaptureStderr();
    capture.start();
    std::this_thread::sleep_for(1s);
    capture.stop();
    const std::string out = ::testing::internal::GetCapturedStderr();
    const std::string notice = "[AudioCapture] Could not open the audio peak meter";
    if (out.find(notice) != std::string::npos) {
        EXPECT_EQ(out.find(notice, 1), std::string::npos) << out;  // once
        for (int i = 0; i < 4; ++i) EXPECT_EQ(block->read(i), 0.0f);
    } else {
        EXPECT_EQ(out, "");
        EXPECT_GE(block->read(3), 0.0f);
        EXPECT_LE(block->read(3), 1.0f);
    }
}

}  // namespace
}  // namespace orbalune::platform
