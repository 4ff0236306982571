// A small block shared by the main process and one overlay child, beside the
// audio and statistics blocks: the main process writes the overlay's wanted
// opacity and the effect's tuning (speed, audio strength, palette), the child
// posts a line of text when it cannot show its effect. Both directions are
// lock-free; each field has one writer. The layout is private to one build:
// the main program and its overlay executable always ship together.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orbalune::platform {

// The tuning of a running effect, read by the child at its next frame.
struct LiveTuning {
    float speed = 1.0f;
    float audio_react_strength = 0.0f;
    float palette_mix = 0.0f;
    float colors[4][3] = {};
    float saturation = 1.0f, hue_shift = 0.0f, brightness = 1.0f;
    bool operator==(const LiveTuning&) const = default;
};

class ControlBlock {
public:
    static constexpr std::size_t REPORT_BYTES = 480;

    // Creates a new block under `name` with the given opacity and no report;
    // removed again by the creator's destructor. Null when the system refuses.
    static std::unique_ptr<ControlBlock> create(const std::string& name, float opacity);
    // Maps an existing block; null when there is none of that name.
    static std::unique_ptr<ControlBlock> open(const std::string& name);
    ~ControlBlock();
    ControlBlock(const ControlBlock&) = delete;
    ControlBlock& operator=(const ControlBlock&) = delete;

    const std::string& name() const { return name_; }

    // Main process: the opacity the overlay should ease to.
    void set_opacity(float opacity);
    float opacity() const;

    // Main process: replaces the tuning the child draws with.
    void set_tuning(const LiveTuning& tuning);
    // Child: the tuning written since the last call, if any (none before the
    // main process first writes one: the start values hold until then).
    std::optional<LiveTuning> take_tuning();

    // Child: replaces the posted report (cut to REPORT_BYTES - 1 bytes).
    void post_report(std::string_view text);
    // Main process: the report posted since the last call, if any.
    std::optional<std::string> take_report();

    // Child: the effect shows as asked. Ignored once a report was posted:
    // what shows then is a fallback.
    void post_started();
    // Main process: whether the child posted that since the last call.
    bool take_started();

    struct Layout {
        std::atomic<float> opacity;
        // Even while the text is whole; odd while the child writes it.
        std::atomic<std::uint32_t> report_sequence;
        char report[REPORT_BYTES];
        // The same kind of sequence lock over the tuning, written by the
        // main process; the values are atomics so that a torn read is only
        // thrown away, never undefined.
        std::atomic<std::uint32_t> tuning_sequence;
        std::atomic<float> tuning[sizeof(LiveTuning) / sizeof(float)];
        // Set by the child once its effect shows, cleared by the main process.
        std::atomic<std::uint32_t> started;
    };

private:
    ControlBlock() = default;
    std::string name_;
    Layout* layout_ = nullptr;
    bool owner_ = false;
    void* handle_ = nullptr;  // the Windows mapping handle
    std::uint32_t seen_sequence_ = 0;
    std::uint32_t seen_tuning_ = 0;
};

}  // namespace orbalune::platform
