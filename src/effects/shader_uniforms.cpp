#include "effects/shader_uniforms.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "effects/hex_color.h"

namespace orbalune {
namespace {

// A number, a boolean, or text that is a whole decimal number.
std::optional<float> number_value(const Json& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1.0f : 0.0f;
    if (value.is_number()) return value.get<float>();
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') return std::nullopt;
    return static_cast<float>(parsed);
}

std::optional<float> number_at(const Json& record, const char* key, float fallback) {
    const auto it = record.find(key);
    if (it == record.end()) return fallback;
    return number_value(*it);
}

// Mix and the four colours; false at the first value that cannot be read.
bool read_colour_group(const Json& record, PaletteValues& out) {
    const auto mix = number_at(record, "mix", 0.0f);
    if (!mix) return false;
    out.mix = *mix;
    for (int i = 0; i < 4; ++i) {
        const std::string key = "color" + std::to_string(i + 1);
        const auto it = record.find(key);
        if (it == record.end()) {
            out.colors[static_cast<size_t>(i)] = *hex_to_rgb01(DEFAULT_PALETTE_COLORS[i]);
            continue;
        }
        if (!it->is_string()) return false;
        const auto rgb = hex_to_rgb01(it->get<std::string>());
        if (!rgb) return false;
        out.colors[static_cast<size_t>(i)] = *rgb;
    }
    return true;
}

}  // namespace

PaletteValues read_palette(const std::optional<Json>& palette) {
    PaletteValues values;
    if (!palette || !palette->is_object()) return values;
    if (!read_colour_group(*palette, values)) values.mix = 0.0f;

    const auto saturation = number_at(*palette, "saturation", 1.0f);
    const auto hue_shift = number_at(*palette, "hue_shift", 0.0f);
    const auto brightness = number_at(*palette, "brightness", 1.0f);
    if (saturation && hue_shift && brightness) {
        values.saturation = *saturation;
        values.hue_shift = *hue_shift;
        values.brightness = *brightness;
    }
    return values;
}

double clamp_render_scale(double scale) {
    if (std::isnan(scale)) return 1.0;
    return std::clamp(scale, 0.25, 1.0);
}

RenderSize render_size(int monitor_width, int monitor_height, double scale) {
    const double s = clamp_render_scale(scale);
    if (s >= 0.999) return {std::max(1, monitor_width), std::max(1, monitor_height)};
    return {std::max(1, static_cast<int>(monitor_width * s)),
            std::max(1, static_cast<int>(monitor_height * s))};
}

double tempo_boost(const AudioLevels& audio, double strength) {
    return std::min(2.5, (audio.bass * 1.3 + audio.volume * 0.6) * strength);
}

PostPulses post_pulses(const AudioLevels& audio, double s, double t) {
    PostPulses p;
    p.zoom = static_cast<float>(std::clamp((audio.bass * 0.16 + audio.volume * 0.05) * s, 0.0, 0.22));
    p.warp = static_cast<float>(std::clamp((audio.mid * 0.6 + audio.treble * 0.4) * s, 0.0, 1.0));
    p.chroma = static_cast<float>(std::clamp(audio.treble * s, 0.0, 1.0));
    const double a = std::clamp(audio.bass * 0.012 * s, 0.0, 0.02);
    p.shake_x = static_cast<float>(std::sin(t * 37.0) * a);
    p.shake_y = static_cast<float>(std::cos(t * 29.0) * a);
    p.time = static_cast<float>(t);
    return p;
}

}  // namespace orbalune
