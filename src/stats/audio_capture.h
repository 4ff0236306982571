// Keeps the audio level block (bass, mid, treble, volume) filled from the
// default playback device's peak meter, about 60 times a second. The three
// bands all come from the one peak, with different gains and smoothing.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/peak_meter.h"
#include "platform/shared_block.h"
#include "stats/worker_thread.h"

namespace orbalune {

// The smoothed levels of one worker, fed one peak per sample.
struct AudioLevels {
    double bass = 0.0;
    double mid = 0.0;
    double treble = 0.0;
    float volume = 0.0f;

    void feed(float peak);
    void write_to(platform::SharedBlock& block) const;
};

class AudioCapture {
public:
    using MeterFactory = std::function<std::unique_ptr<platform::PeakMeter>()>;
    static constexpr int REOPEN_AFTER_FAILURES = 30;
    // Every this many samples (2 s) the worker looks whether the default
    // device changed, and, while no meter could be opened, tries again.
    static constexpr int CHECK_DEVICE_EVERY = 120;
    static constexpr std::chrono::duration<double> SAMPLE_PERIOD{1.0 / 60.0};

    // Takes the block it writes (owned by the overlay manager); starts nothing.
    explicit AudioCapture(platform::SharedBlock& block,
                          MeterFactory make_meter = platform::make_peak_meter);
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    // Starts the worker unless one was started already. When the meter cannot
    // be opened the block stays at zero and the worker tries again every 2 s
    // (a playback device may be plugged in later); the notice is logged once.
    void start();
    // Asks the worker to stop and waits at most 2 s; the block keeps its
    // last values.
    void stop();
    bool running() const { return running_; }
    // Whether the worker's last try opened a playback device (unknown until
    // its first try).
    enum class Device { unknown, open, missing };
    Device device() const { return device_; }

    void _zero();

private:
    void capture_loop();

    platform::SharedBlock& block_;
    MeterFactory make_meter_;
    std::atomic<bool> running_{false};
    std::atomic<Device> device_{Device::unknown};
    WorkerThread worker_;
};

}  // namespace orbalune
