// The audio level meter against a real PulseAudio server with a null sink: a
// tone lifts the four levels to the plateau the smoothing predicts, silence
// brings them down, a server that dies and comes back gives zeros and then
// levels again, and with no server at all the notice and zeros.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/peak_meter.h"
#include "stats/audio_capture.h"
#include "support/test_env.h"
#include "support/x11/audio_streams.h"
#include "support/x11/test_desktop.h"

namespace orbalune::testing {
namespace {
using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Levels {
    float bass, mid, treble, volume;
};
Levels read(const platform::SharedBlock& b) { return {b.read(0), b.read(1), b.read(2), b.read(3)}; }

// A 1 kHz sine of amplitude 0.5 on both channels.
fs::path make_tone(const fs::path& folder, int seconds) {
    const fs::path wav = folder / "tone.wav";
    int code = 0;
    run("sox -n -r 48000 -c 2 -b 16 " + wav.string() + " synth " + std::to_string(seconds) +
            " sine 1000 vol 0.5 2>&1",
        &code);
    if (code != 0) throw std::runtime_error("sox failed");
    return wav;
}

// Watches the block while `during` runs: the highest volume seen and the
// levels at that moment.
class Sampler {
public:
    explicit Sampler(const platform::SharedBlock& block) : block_(block) {}
    // The median of the levels read every 20 ms over `span`.
    Levels median_over(std::chrono::milliseconds span) {
        std::vector<Levels> seen;
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            seen.push_back(read(block_));
            std::this_thread::sleep_for(20ms);
        }
        auto median = [&](auto field) {
            std::vector<float> v;
            for (const auto& l : seen) v.push_back(l.*field);
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return v[v.size() / 2];
        };
        return {median(&Levels::bass), median(&Levels::mid), median(&Levels::treble),
                median(&Levels::volume)};
    }

private:
    const platform::SharedBlock& block_;
};

class PulseAudioMeter : public ::testing::Test {
protected:
    fs::path state() const { return fs::path(desktop.runtime_dir()).parent_path(); }
    // The desktop's server process id (from the desktop's record).
    pid_t server_pid() const {
        std::ifstream in(state() / "pids");
        std::string line;
        pid_t found = -1;
        while (std::getline(in, line)) {
            std::istringstream f(line);
            pid_t pid;
            std::string name;
            if (f >> pid >> name && name == "pulseaudio") found = pid;
        }
        return found;
    }
    // Every level within the plateau's tolerance: the smoothing has settled.
    std::function<bool()> near_plateau = [this] {
        const Levels l = read(*block);
        return std::abs(l.volume - 0.5f) < 0.06f && std::abs(l.bass - 0.65f) < 0.08f &&
               std::abs(l.mid - 0.45f) < 0.06f && std::abs(l.treble - 0.3f) < 0.05f;
    };
    void expect_plateau(const Levels& l) {
        // Peak 0.5: bass 0.65, mid 0.45, treble 0.3, volume 0.5.
        EXPECT_NEAR(l.volume, 0.5f, 0.06f);
        EXPECT_NEAR(l.bass, 0.65f, 0.08f);
        EXPECT_NEAR(l.mid, 0.45f, 0.06f);
        EXPECT_NEAR(l.treble, 0.3f, 0.05f);
    }

    TestDesktop desktop{{.monitors = 2, .audio = true}};
    TempDir scratch;
    std::unique_ptr<platform::SharedBlock> block =
        platform::SharedBlock::create(platform::unique_block_name("audioit"));
};

TEST_F(PulseAudioMeter, ToneReachesThePlateauAndSilenceDecays) {
    AudioCapture capture(*block);
    capture.start();
    ASSERT_TRUE(wait_until([] { return recording_from("vsink.monitor"); }, 20s));
    EXPECT_EQ(read(*block).volume, 0.0f);

    Process play({"paplay", make_tone(scratch.path(), 4).string()});
    ASSERT_TRUE(wait_until([&] { return read(*block).volume > 0.3f; }, 10s));
    wait_until(near_plateau, 5s);
    Sampler sampler(*block);
    expect_plateau(sampler.median_over(1500ms));

    EXPECT_TRUE(play.wait(20s).has_value());
    EXPECT_TRUE(wait_until(
        [&] {
            const auto l = read(*block);
            return l.volume == 0.0f && l.bass < 0.01f && l.mid < 0.01f && l.treble < 0.01f;
        },
        5s));
    capture.stop();
}

TEST_F(PulseAudioMeter, ServerThatDiesAndComesBackGivesZerosThenLevels) {
    AudioCapture capture(*block);
    capture.start();
    ASSERT_TRUE(wait_until([] { return recording_from("vsink.monitor"); }, 20s));
    const fs::path tone = make_tone(scratch.path(), 20);

    {
        Process play({"paplay", tone.string()});
        ASSERT_TRUE(wait_until([&] { return read(*block).volume > 0.3f; }, 10s));
        const pid_t server = server_pid();
        ASSERT_GT(server, 0);
        Process kill_server({"kill", "-9", std::to_string(server)});
        kill_server.wait(5s);
        // Zeros while the server is gone.
        EXPECT_TRUE(wait_until([&] { return read(*block).volume == 0.0f && read(*block).bass == 0.0f; }, 5s));
        std::this_thread::sleep_for(1s);
        const auto gone = read(*block);
        EXPECT_EQ(gone.bass, 0.0f);
        EXPECT_EQ(gone.volume, 0.0f);
    }

    // The same server comes back; the meter reconnects within a few tries.
    // (The killed server's pid file would make the new one refuse to start.)
    fs::remove(fs::path(desktop.runtime_dir()) / "pulse" / "pid");
    Process server({"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
                    "-F", (state() / "test.pa").string()},
                   {"HOME=" + state().string()}, scratch.path() / "pulse.log");
    ASSERT_TRUE(wait_until([] { int code = 1; run("pactl info >/dev/null 2>&1", &code); return code == 0; }, 20s));
    EXPECT_TRUE(wait_until([] { return recording_from("vsink.monitor"); }, 30s));
    Process play({"paplay", tone.string()});
    EXPECT_TRUE(wait_until([&] { return read(*block).volume > 0.3f; }, 15s));
    wait_until(near_plateau, 5s);
    Sampler sampler(*block);
    expect_plateau(sampler.median_over(1500ms));
    capture.stop();
    play.kill_now(9);
    server.kill_now(15);
    server.wait(5s);
}

TEST_F(PulseAudioMeter, FollowsAChangeOfTheDefaultPlaybackDevice) {
    AudioCapture capture(*block);
    capture.start();
    ASSERT_TRUE(wait_until([] { return recording_from("vsink.monitor"); }, 20s));
    run("pactl load-module module-null-sink sink_name=vsink2 rate=48000 >/dev/null && "
        "pactl set-default-sink vsink2");
    ASSERT_TRUE(wait_until([] { return recording_from("vsink2.monitor"); }, 20s));
    // Played to the new default only: the old device's monitor hears nothing.
    Process play({"paplay", "--device=vsink2", make_tone(scratch.path(), 4).string()});
    EXPECT_TRUE(wait_until([&] { return read(*block).volume > 0.3f; }, 10s));
    capture.stop();
}

TEST_F(PulseAudioMeter, DefaultDeviceThatVanishesAndReturnsIsMeteredAgain) {
    AudioCapture capture(*block, platform::make_peak_meter);
    const auto load_second_sink = [] {
        const std::string module = run("pactl load-module module-null-sink sink_name=vsink2 rate=48000");
        run("pactl set-default-sink vsink2");
        return module.substr(0, module.find_first_of("\r\n"));
    };
    const std::string module = load_second_sink();
    ASSERT_FALSE(module.empty());
    capture.start();
    ASSERT_TRUE(wait_until([] { return recording_from("vsink2.monitor"); }, 20s));
    const fs::path tone = make_tone(scratch.path(), 20);
    {
        Process play({"paplay", "--device=vsink2", tone.string()});
        ASSERT_TRUE(wait_until([&] { return read(*block).volume > 0.3f; }, 10s));
    }
    // The device goes away (the server falls back to the first sink), then
    // comes back and is chosen again.
    run("pactl unload-module " + module);
    EXPECT_TRUE(wait_until([&] { return read(*block).volume == 0.0f; }, 5s));
    ASSERT_FALSE(load_second_sink().empty());
    ASSERT_TRUE(wait_until([] { return recording_from("vsink2.monitor"); }, 20s));
    Process play({"paplay", "--device=vsink2", tone.string()});
    EXPECT_TRUE(wait_until([&] { return read(*block).volume > 0.3f; }, 10s));
    // Back to the first device: followed too.
    run("pactl set-default-sink vsink");
    play.kill_now(9);
    EXPECT_TRUE(wait_until([] { return recording_from("vsink.monitor"); }, 20s));
    Process play_first({"paplay", "--device=vsink", tone.string()});
    EXPECT_TRUE(wait_until([&] { return read(*block).volume > 0.3f; }, 10s));
    capture.stop();
    play_first.kill_now(9);
}

TEST(NoAudioServer, NoticeOnceAndZeros) {
    TempDir runtime;  // an empty runtime folder: no server socket anywhere
    ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path().string());
    ScopedEnv server("PULSE_SERVER", "unix:" + (runtime.path() / "none").string());
    auto block = platform::SharedBlock::create(platform::unique_block_name("audioit"));
    block->write(3, 0.9f);
    AudioCapture capture(*block);
    ::testing::internal::CaptureStderr();
    capture.start();
    EXPECT_TRUE(wait_until([&] { return block->read(3) == 0.0f; }, 10s));
    std::this_thread::sleep_for(300ms);
    capture.start();
    std::this_thread::sleep_for(300ms);
    const std::string out = ::testing::internal::GetCapturedStderr();
    const std::string notice =
        "[AudioCapture] Could not open the audio peak meter -- Audio Reactive stays inactive until "
        "a playback device can be opened. Details:\n";
    EXPECT_EQ(out.rfind(notice, 0), 0u) << out;
    EXPECT_EQ(out.find(notice, 1), std::string::npos) << "printed twice: " << out;
    capture.stop();
}

}  // namespace
}  // namespace orbalune::testing
