// The peak level of whatever the computer is playing, read from the default
// playback device (Windows: the endpoint's IAudioMeterInformation; Linux: a
// peak-detecting record stream on the default sink's monitor). No samples
// are kept. A meter is made, opened and read on one thread only.
#pragma once

#include <memory>
#include <optional>

namespace orbalune::platform {

class PeakMeter {
public:
    virtual ~PeakMeter() = default;
    // (Re)opens the meter of the current default playback device. Throws
    // std::runtime_error with the details when there is none; the meter then
    // reads nothing until a later open succeeds.
    virtual void open() = 0;
    // The current peak, 0..1; nothing when the read fails.
    virtual std::optional<float> read_peak() = 0;
    // True when the default playback device is no longer the one the meter
    // was opened on (the user chose another one, or it went away), so the
    // caller should open it again. Asked every 2 s. Windows compares the
    // default endpoint's id; PulseAudio follows the default sink by itself
    // inside read_peak and says false.
    virtual bool default_device_changed() { return false; }
};

// The system's meter. Makes the calling thread ready for it (COM on Windows,
// undone when the meter is destroyed).
std::unique_ptr<PeakMeter> make_peak_meter();

}  // namespace orbalune::platform
