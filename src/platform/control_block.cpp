// Field access of the control block, the same on every system.
#include "platform/control_block.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace orbalune::platform {

static_assert(std::atomic<float>::is_always_lock_free);
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);

void ControlBlock::set_opacity(float opacity) {
    layout_->opacity.store(opacity, std::memory_order_relaxed);
}

float ControlBlock::opacity() const { return layout_->opacity.load(std::memory_order_relaxed); }

void ControlBlock::post_started() {
    // A child that reported a failure shows a fallback, not what was asked.
    if (layout_->report_sequence.load(std::memory_order_acquire) != 0) return;
    layout_->started.store(1, std::memory_order_release);
}

bool ControlBlock::take_started() { return layout_->started.exchange(0, std::memory_order_acq_rel) != 0; }

void ControlBlock::post_report(std::string_view text) {
    // A sequence lock with one writer: odd while writing, so a reader that
    // sees the same even number before and after its copy has a whole text.
    const std::uint32_t start = layout_->report_sequence.load(std::memory_order_relaxed);
    layout_->report_sequence.store(start + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    const std::size_t n = std::min(text.size(), REPORT_BYTES - 1);
    std::memcpy(layout_->report, text.data(), n);
    layout_->report[n] = '\0';
    layout_->report_sequence.store(start + 2, std::memory_order_release);
}

namespace {
constexpr std::size_t TUNING_FLOATS = sizeof(LiveTuning) / sizeof(float);
static_assert(std::is_trivially_copyable_v<LiveTuning>);
static_assert(sizeof(LiveTuning) == TUNING_FLOATS * sizeof(float), "LiveTuning holds floats only");
}  // namespace

void ControlBlock::set_tuning(const LiveTuning& tuning) {
    float values[TUNING_FLOATS];
    std::memcpy(values, &tuning, sizeof values);
    const std::uint32_t start = layout_->tuning_sequence.load(std::memory_order_relaxed);
    layout_->tuning_sequence.store(start + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (std::size_t i = 0; i < TUNING_FLOATS; ++i)
        layout_->tuning[i].store(values[i], std::memory_order_relaxed);
    layout_->tuning_sequence.store(start + 2, std::memory_order_release);
}

std::optional<LiveTuning> ControlBlock::take_tuning() {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::uint32_t before = layout_->tuning_sequence.load(std::memory_order_acquire);
        if (before == seen_tuning_) return std::nullopt;
        if (before % 2 != 0) continue;  // the main process is writing
        float values[TUNING_FLOATS];
        for (std::size_t i = 0; i < TUNING_FLOATS; ++i)
            values[i] = layout_->tuning[i].load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (layout_->tuning_sequence.load(std::memory_order_relaxed) != before) continue;
        seen_tuning_ = before;
        LiveTuning tuning;
        std::memcpy(&tuning, values, sizeof values);
        return tuning;
    }
    return std::nullopt;  // still being written: seen at the next call
}

std::optional<std::string> ControlBlock::take_report() {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::uint32_t before = layout_->report_sequence.load(std::memory_order_acquire);
        if (before == seen_sequence_) return std::nullopt;
        if (before % 2 != 0) continue;  // the child is writing
        char copy[REPORT_BYTES];
        std::memcpy(copy, layout_->report, REPORT_BYTES);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (layout_->report_sequence.load(std::memory_order_relaxed) != before) continue;
        seen_sequence_ = before;
        copy[REPORT_BYTES - 1] = '\0';
        return std::string(copy);
    }
    return std::nullopt;  // still being written: seen at the next call
}

}  // namespace orbalune::platform
