#include "overlay/overlay_child.h"

#include "effects/shader_uniforms.h"
#include "platform/paths.h"
#include "platform/shared_block.h"

namespace orbalune {

ChildLauncher overlay_executable_launcher() {
    return [](const std::vector<std::string>& arguments) {
        return platform::ChildProcess::spawn(platform::sibling_executable(OVERLAY_EXECUTABLE),
                                             arguments);
    };
}

platform::LiveTuning live_tuning(const OverlayStartValues& values) {
    const PaletteValues palette = read_palette(values.palette);
    platform::LiveTuning out;
    out.speed = static_cast<float>(values.speed);
    out.audio_react_strength = static_cast<float>(values.audio_react_strength);
    out.palette_mix = palette.mix;
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t c = 0; c < 3; ++c) out.colors[i][c] = palette.colors[i][c];
    out.saturation = palette.saturation;
    out.hue_shift = palette.hue_shift;
    out.brightness = palette.brightness;
    return out;
}

OverlayChild::OverlayChild(OverlayStartValues values, ChildLauncher launcher)
    : values_(std::move(values)), launcher_(std::move(launcher)) {}

OverlayChild::~OverlayChild() { stop(); }

std::vector<std::string> OverlayChild::child_arguments(const OverlayStartValues& values) {
    // Pure ASCII (\u escapes), so no code page on the way can change it.
    return {OVERLAY_CHILD_SWITCH, start_values_to_json(values).dump(-1, ' ', true)};
}

void OverlayChild::start() {
    if (running_) return;
    control_ = platform::ControlBlock::create(platform::unique_block_name("control"),
                                              static_cast<float>(values_.opacity));
    values_.control_block = control_ ? std::optional(control_->name()) : std::nullopt;
    try {
        process_ = launcher_(child_arguments(values_));
    } catch (...) {
        control_.reset();
        values_.control_block.reset();
        throw;
    }
    running_ = true;
}

void OverlayChild::set_opacity(double opacity) {
    values_.opacity = opacity;
    if (control_) control_->set_opacity(static_cast<float>(opacity));
}

void OverlayChild::set_tuning(const OverlayStartValues& values) {
    values_.palette = values.palette;
    values_.audio_react_strength = values.audio_react_strength;
    values_.speed = values.speed;
    if (control_) control_->set_tuning(live_tuning(values_));
}

std::optional<std::string> OverlayChild::take_report() {
    return control_ ? control_->take_report() : std::nullopt;
}

bool OverlayChild::take_started() { return control_ && control_->take_started(); }

void OverlayChild::stop() {
    if (!running_) return;
    if (process_ && process_->alive()) {
        process_->terminate();
        if (!process_->wait(STOP_WAIT)) process_->terminate();
    }
    running_ = false;
    process_.reset();
    control_.reset();
}

}  // namespace orbalune
