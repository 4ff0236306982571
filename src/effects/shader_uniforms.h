// Values the shader overlay works out once at start (palette, render size)
// and per frame (tempo boost, post-pass pulses), free of any GL.
#pragma once

#include <array>
#include <optional>

#include "config/settings_json.h"

namespace orbalune {

using Rgb01 = std::array<float, 3>;

// Colours of a palette record whose key is missing.
inline constexpr const char* DEFAULT_PALETTE_COLORS[4] = {"#1a1a2e", "#6366f1", "#22d3ee",
                                                          "#f472b6"};

struct PaletteValues {
    float mix = 0.0f;
    std::array<Rgb01, 4> colors{};  // black
    float saturation = 1.0f;
    float hue_shift = 0.0f;
    float brightness = 1.0f;
};

// Reads the record in two groups. Mix and colours 1..4: a value that cannot
// be read sets the mix to 0, keeps the colours read before it and leaves the
// rest black. Saturation, hue shift, brightness: one unreadable value puts
// all three at 1, 0, 1. No record (or one that is not an object): mix 0,
// black colours, grading 1, 0, 1.
PaletteValues read_palette(const std::optional<Json>& palette);

// The render scale clamped to 0.25..1 (1 for a value that is not a number).
double clamp_render_scale(double scale);

struct RenderSize {
    int width = 1, height = 1;
    bool operator==(const RenderSize&) const = default;
};

// Monitor size times the clamped scale, each truncated and at least 1, for a
// clamped scale below 0.999; the monitor size otherwise.
RenderSize render_size(int monitor_width, int monitor_height, double scale);

// The post pass runs for an audio reaction strength above this.
inline constexpr double POST_PASS_THRESHOLD = 0.001;

struct AudioLevels {
    float bass = 0.0f, mid = 0.0f, treble = 0.0f, volume = 0.0f;
};

// Extra speed of the effect clock: min(2.5, (bass * 1.3 + volume * 0.6) * s).
double tempo_boost(const AudioLevels& audio, double strength);

struct PostPulses {
    float zoom = 0.0f, warp = 0.0f, shake_x = 0.0f, shake_y = 0.0f, chroma = 0.0f;
    float time = 0.0f;
};

// Zoom, warp, chroma and shake of the post pass at effect time t, each
// clamped to its range.
PostPulses post_pulses(const AudioLevels& audio, double strength, double t);

}  // namespace orbalune
