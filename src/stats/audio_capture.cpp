#include "stats/audio_capture.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/log.h"

namespace orbalune {

void AudioLevels::feed(float peak) {
    const double p = peak;
    bass = bass * 0.7 + std::min(p * 1.3, 1.0) * 0.3;
    mid = mid * 0.75 + std::min(p * 0.9, 1.0) * 0.25;
    treble = treble * 0.8 + std::min(p * 0.6, 1.0) * 0.2;
    volume = peak;
}

void AudioLevels::write_to(platform::SharedBlock& block) const {
    block.write(0, static_cast<float>(bass));
    block.write(1, static_cast<float>(mid));
    block.write(2, static_cast<float>(treble));
    block.write(3, volume);
}

AudioCapture::AudioCapture(platform::SharedBlock& block, MeterFactory make_meter)
    : block_(block), make_meter_(std::move(make_meter)) {}

AudioCapture::~AudioCapture() { stop(); }

void AudioCapture::start() {
    if (running_.exchange(true)) return;
    try {
        worker_.start([this] { capture_loop(); });
    } catch (...) {
        running_ = false;
        throw;
    }
}

void AudioCapture::stop() {
    running_ = false;
    worker_.stop(std::chrono::seconds(2));
}

void AudioCapture::_zero() {
    for (int i = 0; i < platform::SharedBlock::SIZE; ++i) block_.write(i, 0.0f);
}

void AudioCapture::capture_loop() {
    std::unique_ptr<platform::PeakMeter> meter;
    bool noticed = false;
    // Opens (or reopens) the meter; logs the first failure only.
    auto try_open = [&]() -> bool {
        try {
            if (!meter) meter = make_meter_();
            meter->open();
            device_ = Device::open;
            return true;
        } catch (const std::exception& e) {
            device_ = Device::missing;
            if (!noticed)
                platform::log_warning(
                    std::string("[AudioCapture] Could not open the audio peak meter -- Audio "
                                "Reactive stays inactive until a playback device can be opened. "
                                "Details:\n") +
                    e.what());
            noticed = true;
            return false;
        }
    };
    bool opened = try_open();
    if (!opened) _zero();
    AudioLevels levels;
    int failures = 0;
    int samples = 0;
    do {
        const bool check_device = ++samples % CHECK_DEVICE_EVERY == 0;
        if (!opened) {
            // No device at start (or none could be opened since): try again.
            if (check_device) opened = try_open();
            continue;
        }
        if (check_device && meter->default_device_changed()) {
            // The user chose another output: follow it. A failed reopen
            // keeps the old meter, whose reads then fail or stay valid.
            try_open();
            failures = 0;
        }
        if (const auto peak = meter->read_peak()) {
            failures = 0;
            levels.feed(std::clamp(*peak, 0.0f, 1.0f));
            levels.write_to(block_);
        } else {
            _zero();
            if (++failures >= REOPEN_AFTER_FAILURES) {
                // A failed reopen leaves the old meter in use, unreported.
                try_open();
                failures = 0;
            }
        }
    } while (running_ && worker_.pause(SAMPLE_PERIOD));
}

}  // namespace orbalune
