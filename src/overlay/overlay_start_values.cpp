#include "overlay/overlay_start_values.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "config/settings_constants.h"

namespace orbalune {
namespace {

// A number as int, whole part only; a number an int cannot hold gives the
// fallback (converting it would be undefined).
int int_or(const Json& v, int fallback) {
    if (!v.is_number()) return fallback;
    const double number = std::trunc(v.get<double>());
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
        return fallback;
    return static_cast<int>(number);
}

template <class T>
T value_or(const Json& array, size_t index, T fallback) {
    if (index >= array.size()) return fallback;
    const Json& v = array[index];
    if constexpr (std::is_same_v<T, bool>) {
        return v.is_boolean() ? v.get<bool>() : fallback;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.is_string() ? v.get<std::string>() : fallback;
    } else if constexpr (std::is_same_v<T, int>) {
        return int_or(v, fallback);
    } else {
        return v.is_number() ? v.get<T>() : fallback;
    }
}

std::optional<std::string> optional_string(const Json& array, size_t index) {
    if (index >= array.size() || !array[index].is_string()) return std::nullopt;
    return array[index].get<std::string>();
}

}  // namespace

Json start_values_to_json(const OverlayStartValues& v) {
    auto optional_text = [](const std::optional<std::string>& s) {
        return s ? Json(*s) : Json(nullptr);
    };
    Json out = Json::array({
        Json{{"x", v.monitor.x}, {"y", v.monitor.y}, {"width", v.monitor.width},
             {"height", v.monitor.height}},
        v.mode,
        v.opacity,
        v.accent_color,
        v.image_path,
        v.transition_ms,
        optional_text(v.audio_block),
        optional_text(v.stats_block),
        v.stats_enabled,
        v.stats_position,
        v.fps,
        v.vsync,
        v.render_scale,
        v.palette ? *v.palette : Json(nullptr),
        v.audio_react_strength,
        v.speed,
    });
    if (v.control_block || v.image_fit != DEFAULT_IMAGE_FIT || v.leave_on_pointer)
        out.push_back(optional_text(v.control_block));
    if (v.image_fit != DEFAULT_IMAGE_FIT || v.leave_on_pointer) out.push_back(v.image_fit);
    if (v.leave_on_pointer) out.push_back(true);
    return out;
}

bool OverlayStartValues::same_picture(const OverlayStartValues& o) const {
    return monitor == o.monitor && mode == o.mode && accent_color == o.accent_color &&
           image_path == o.image_path && transition_ms == o.transition_ms &&
           audio_block == o.audio_block && stats_block == o.stats_block &&
           stats_enabled == o.stats_enabled && stats_position == o.stats_position && fps == o.fps &&
           vsync == o.vsync && render_scale == o.render_scale && image_fit == o.image_fit &&
           leave_on_pointer == o.leave_on_pointer;
}

bool OverlayStartValues::same_tuning(const OverlayStartValues& o) const {
    return palette == o.palette && audio_react_strength == o.audio_react_strength && speed == o.speed;
}

OverlayStartValues start_values_from_json(const Json& a) {
    if (!a.is_array() || a.size() < 2 || !a[0].is_object() || !a[1].is_string())
        throw std::invalid_argument("overlay start values need a monitor and a mode");
    OverlayStartValues v;
    const Json& m = a[0];
    auto coordinate = [&](const char* key) {
        return m.contains(key) ? int_or(m[key], 0) : 0;
    };
    v.monitor = {coordinate("x"), coordinate("y"), coordinate("width"), coordinate("height")};
    v.mode = a[1].get<std::string>();
    v.opacity = value_or(a, 2, v.opacity);
    v.accent_color = value_or(a, 3, v.accent_color);
    v.image_path = value_or(a, 4, v.image_path);
    v.transition_ms = value_or(a, 5, v.transition_ms);
    v.audio_block = optional_string(a, 6);
    v.stats_block = optional_string(a, 7);
    v.stats_enabled = value_or(a, 8, v.stats_enabled);
    v.stats_position = value_or(a, 9, v.stats_position);
    v.fps = value_or(a, 10, v.fps);
    v.vsync = value_or(a, 11, v.vsync);
    v.render_scale = value_or(a, 12, v.render_scale);
    if (a.size() > 13 && !a[13].is_null()) v.palette = a[13];
    v.audio_react_strength = value_or(a, 14, v.audio_react_strength);
    v.speed = value_or(a, 15, v.speed);
    v.control_block = optional_string(a, 16);
    v.image_fit = std::string(image_fit_or_default(value_or(a, 17, v.image_fit)));
    v.leave_on_pointer = value_or(a, 18, v.leave_on_pointer);
    return v;
}

}  // namespace orbalune
