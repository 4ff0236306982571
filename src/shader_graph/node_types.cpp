// NODE_TYPES: one block of
// tables per node type, then the registry in registration order.
#include "shader_graph/node_types.h"

#include <stdexcept>
#include <string>

namespace orbalune::shader_graph {
namespace {

constexpr SocketType F = SocketType::Float;
constexpr SocketType V2 = SocketType::Vec2;
constexpr SocketType V3 = SocketType::Vec3;

// The single output `out` of a function node, by return type.
constexpr OutputSocket OUT_FLOAT[] = {{"out", F}};
constexpr OutputSocket OUT_VEC2[] = {{"out", V2}};
constexpr OutputSocket OUT_VEC3[] = {{"out", V3}};

// ---------------------------------------------------------------- input nodes
namespace uv_node {
constexpr OutputSocket outputs[] = {{"out", V2, {ExpressionKind::Fixed, "uv", {}}}};
}
namespace time_node {
constexpr OutputSocket outputs[] = {{"out", F, {ExpressionKind::Fixed, "t", {}}}};
}
namespace audio_node {
constexpr OutputSocket outputs[] = {
    {"bass", F, {ExpressionKind::Fixed, "iAudioBass", {}}},
    {"mid", F, {ExpressionKind::Fixed, "iAudioMid", {}}},
    {"treble", F, {ExpressionKind::Fixed, "iAudioTreble", {}}},
    {"volume", F, {ExpressionKind::Fixed, "iAudioVolume", {}}},
};
}
namespace number_node {
constexpr OutputSocket outputs[] = {{"out", F, {ExpressionKind::FloatParam, {}, "value"}}};
constexpr SliderParam params[] = {{"value", "Value", -5, 5, 1}};
}
namespace color_const_node {
constexpr OutputSocket outputs[] = {{"out", V3, {ExpressionKind::ColorParam, {}, "value"}}};
constexpr ColorParam colors[] = {{"value", "#6688ff"}};
}
namespace palette_color_node {
constexpr OutputSocket outputs[] = {{"out", V3, {ExpressionKind::ChoiceSuffix, "uColor", "slot"}}};
constexpr std::string_view slots[] = {"1", "2", "3", "4"};
constexpr ChoiceParam extra[] = {{"slot", slots}};
}

// ----------------------------------------------------------------- math nodes
namespace add_node {
constexpr Socket signature[] = {{"a", F}, {"b", F}};
constexpr SliderParam params[] = {{"a", "A", -5, 5, 0}, {"b", "B", -5, 5, 0}};
}
namespace multiply_node {
constexpr Socket signature[] = {{"a", F}, {"b", F}};
constexpr SliderParam params[] = {{"a", "A", -5, 5, 1}, {"b", "B", -5, 5, 1}};
}
namespace mix_float_node {
constexpr Socket signature[] = {{"a", F}, {"b", F}, {"factor", F}};
constexpr SliderParam params[] = {
    {"a", "A", -5, 5, 0}, {"b", "B", -5, 5, 1}, {"factor", "Factor", 0, 1, 0.5}};
}
namespace sine_node {
constexpr Socket signature[] = {{"a", F}, {"freq", F}, {"phase", F}, {"amp", F}, {"offset", F}};
constexpr SliderParam params[] = {
    {"a", "Input", -5, 5, 0},       {"freq", "Frequency", 0, 10, 1}, {"phase", "Phase", 0, 6.283, 0},
    {"amp", "Amplitude", 0, 3, 1}, {"offset", "Offset", -3, 3, 0}};
}
namespace remap_node {
constexpr Socket signature[] = {{"a", F}, {"inMin", F}, {"inMax", F}, {"outMin", F}, {"outMax", F}};
constexpr SliderParam params[] = {
    {"a", "Input", -5, 5, 0},         {"inMin", "In Min", -5, 5, 0}, {"inMax", "In Max", -5, 5, 1},
    {"outMin", "Out Min", -5, 5, 0}, {"outMax", "Out Max", -5, 5, 1}};
}
namespace luminance_node {
constexpr Socket signature[] = {{"color", V3}};
}

// ----------------------------------------------------------------- mask nodes
namespace mask_circle_node {
constexpr Socket signature[] = {{"uv", V2}, {"radius", F}, {"softness", F}};
constexpr SliderParam params[] = {
    {"radius", "Radius", 0.05, 2, 0.6}, {"softness", "Softness", 0.001, 0.6, 0.08}};
}
namespace mask_gradient_node {
constexpr Socket signature[] = {{"uv", V2}};
constexpr std::string_view kinds[] = {"radial", "linear_v", "linear_h"};
constexpr ChoiceParam extra[] = {{"kind", kinds}};
constexpr std::string_view RADIAL = "return clamp(1.0 - length(uv) * 0.7, 0.0, 1.0);";
constexpr BodyCase cases[] = {
    {"radial", RADIAL},
    {"linear_v", "return clamp(uv.y * 0.5 + 0.5, 0.0, 1.0);"},
    {"linear_h", "return clamp(uv.x * 0.5 + 0.5, 0.0, 1.0);"},
};
}
namespace mask_noise_node {
constexpr Socket signature[] = {{"uv", V2}, {"t", F}, {"scale", F}, {"speed", F}};
constexpr SliderParam params[] = {{"scale", "Scale", 0.5, 8, 3}, {"speed", "Speed", 0, 2, 0.2}};
constexpr std::string_view helpers[] = {"fbm"};
}

// ----------------------------------------------------------- coordinate nodes
namespace zoom_node {
constexpr Socket signature[] = {{"uv", V2}, {"amount", F}};
constexpr SliderParam params[] = {{"amount", "Amount", 0.3, 4, 1.5}};
}
namespace pan_node {
constexpr Socket signature[] = {{"uv", V2}, {"dx", F}, {"dy", F}};
constexpr SliderParam params[] = {{"dx", "Offset X", -2, 2, 0}, {"dy", "Offset Y", -2, 2, 0}};
}
namespace rotate_node {
constexpr Socket signature[] = {{"uv", V2}, {"t", F}, {"speed", F}};
constexpr SliderParam params[] = {{"speed", "Speed", -2, 2, 0.2}};
constexpr std::string_view helpers[] = {"rot"};
}
namespace warp_node {
constexpr Socket signature[] = {{"uv", V2}, {"t", F}, {"amount", F}, {"scale", F}, {"speed", F}};
constexpr SliderParam params[] = {
    {"amount", "Amount", 0, 1.5, 0.4}, {"scale", "Scale", 0.3, 4, 1}, {"speed", "Speed", 0, 2, 0.2}};
constexpr std::string_view helpers[] = {"curl"};
}
namespace kaleido_node {
constexpr Socket signature[] = {{"uv", V2}, {"sides", F}};
constexpr SliderParam params[] = {{"sides", "Sides", 2, 16, 6}};
}
namespace mirror_node {
constexpr Socket signature[] = {{"uv", V2}};
constexpr std::string_view axes[] = {"x", "y"};
constexpr ChoiceParam extra[] = {{"axis", axes}};
constexpr BodyCase cases[] = {{"x", "return vec2(abs(uv.x), uv.y);"}};
}
namespace tile_node {
constexpr Socket signature[] = {{"uv", V2}, {"count", F}};
constexpr SliderParam params[] = {{"count", "Count", 1, 10, 3}};
}
namespace swirl_node {
constexpr Socket signature[] = {{"uv", V2}, {"t", F}, {"strength", F}, {"speed", F}};
constexpr SliderParam params[] = {{"strength", "Strength", 0, 4, 1.5}, {"speed", "Speed", -2, 2, 0.3}};
}
namespace pinch_node {
constexpr Socket signature[] = {{"uv", V2}, {"amount", F}};
constexpr SliderParam params[] = {{"amount", "Amount", 0.2, 3, 0.5}};
}

// ------------------------------------------------------------ generator nodes
// Inputs: uv, t, the sliders in order, color1, color2.
namespace smoke_node {
constexpr Socket signature[] = {{"uv", V2}, {"t", F}, {"scale", F}, {"speed", F}, {"color1", V3}, {"color2", V3}};
constexpr SliderParam params[] = {{"scale", "Scale", 0.5, 4, 1.5}, {"speed", "Speed", 0, 2, 0.3}};
constexpr ColorParam colors[] = {{"color1", "#1a1a2e"}, {"color2", "#8888ff"}};
constexpr std::string_view helpers[] = {"curl"};
}
namespace noise_field_node {
constexpr Socket signature[] = {{"uv", V2}, {"t", F}, {"scale", F}, {"speed", F}, {"color1", V3}, {"color2", V3}};
constexpr SliderParam params[] = {{"scale", "Scale", 0.5, 8, 3}, {"speed", "Speed", 0, 2, 0.2}};
constexpr ColorParam colors[] = {{"color1", "#000000"}, {"color2", "#ffffff"}};
constexpr std::string_view helpers[] = {"fbm"};
}
namespace voronoi_node {
constexpr Socket signature[] = {{"uv", V2}, {"t", F}, {"scale", F}, {"speed", F}, {"color1", V3}, {"color2", V3}};
constexpr SliderParam params[] = {{"scale", "Scale", 1, 10, 4}, {"speed", "Speed", 0, 2, 0.2}};
constexpr ColorParam colors[] = {{"color1", "#0a0a1a"}, {"color2", "#66ccff"}};
constexpr std::string_view helpers[] = {"voronoi"};
}
namespace circuit_node {
constexpr Socket signature[] = {{"uv", V2}, {"t", F}, {"scale", F}, {"speed", F}, {"color1", V3}, {"color2", V3}};
constexpr SliderParam params[] = {{"scale", "Scale", 0.3, 3, 1}, {"speed", "Speed", 0, 2, 0.3}};
constexpr ColorParam colors[] = {{"color1", "#0a0a0a"}, {"color2", "#33ff99"}};
constexpr std::string_view helpers[] = {"hash"};  // emitted, not called
}
namespace filament_node {
constexpr Socket signature[] = {{"uv", V2}, {"t", F}, {"scale", F}, {"speed", F}, {"color1", V3}, {"color2", V3}};
constexpr SliderParam params[] = {{"scale", "Scale", 0.4, 3, 1.3}, {"speed", "Speed", 0, 2, 0.3}};
constexpr ColorParam colors[] = {{"color1", "#100010"}, {"color2", "#ff3366"}};
constexpr std::string_view helpers[] = {"filament"};
}
namespace particles_node {
constexpr Socket signature[] = {{"uv", V2},   {"t", F},        {"count", F}, {"speed", F},
                                {"size", F}, {"color1", V3}, {"color2", V3}};
constexpr SliderParam params[] = {
    {"count", "Count", 4, 160, 60}, {"speed", "Speed", 0, 2, 0.2}, {"size", "Size", 0.003, 0.03, 0.012}};
constexpr ColorParam colors[] = {{"color1", "#ffe0a0"}, {"color2", "#ffffff"}};
constexpr std::string_view helpers[] = {"hash"};
}
namespace rings_node {
constexpr Socket signature[] = {{"uv", V2},        {"t", F},       {"frequency", F}, {"speed", F},
                                {"sharpness", F}, {"color1", V3}, {"color2", V3}};
constexpr SliderParam params[] = {{"frequency", "Frequency", 5, 60, 30},
                                  {"speed", "Speed", 0, 5, 2},
                                  {"sharpness", "Sharpness", 1, 20, 8}};
constexpr ColorParam colors[] = {{"color1", "#000010"}, {"color2", "#aaccff"}};
}
namespace spiral_node {
constexpr Socket signature[] = {{"uv", V2},    {"t", F},       {"arms", F},    {"tightness", F},
                                {"speed", F}, {"color1", V3}, {"color2", V3}};
constexpr SliderParam params[] = {{"arms", "Arms", 1, 6, 2},
                                  {"tightness", "Tightness", 0.1, 1, 0.35},
                                  {"speed", "Speed", 0, 1, 0.1}};
constexpr ColorParam colors[] = {{"color1", "#1a0a20"}, {"color2", "#ffcc88"}};
}
namespace grid_node {
constexpr Socket signature[] = {{"uv", V2},        {"t", F},       {"scale", F}, {"speed", F},
                                {"thickness", F}, {"color1", V3}, {"color2", V3}};
constexpr SliderParam params[] = {{"scale", "Scale", 2, 24, 8},
                                  {"speed", "Speed", 0, 2, 0.2},
                                  {"thickness", "Thickness", 0.005, 0.15, 0.04}};
constexpr ColorParam colors[] = {{"color1", "#050510"}, {"color2", "#33aaff"}};
}
namespace rays_node {
constexpr Socket signature[] = {{"uv", V2}, {"t", F}, {"count", F}, {"speed", F}, {"color1", V3}, {"color2", V3}};
constexpr SliderParam params[] = {{"count", "Count", 2, 32, 12}, {"speed", "Speed", 0, 2, 0.3}};
constexpr ColorParam colors[] = {{"color1", "#100800"}, {"color2", "#ffcc55"}};
}
namespace waves_node {
constexpr Socket signature[] = {{"uv", V2}, {"t", F}, {"scale", F}, {"speed", F}, {"color1", V3}, {"color2", V3}};
constexpr SliderParam params[] = {{"scale", "Scale", 0.5, 8, 3}, {"speed", "Speed", 0, 3, 0.6}};
constexpr ColorParam colors[] = {{"color1", "#001018"}, {"color2", "#66ddff"}};
constexpr std::string_view helpers[] = {"fbm"};
}
namespace stripes_node {
constexpr Socket signature[] = {{"uv", V2},    {"t", F},       {"scale", F},  {"speed", F},
                                {"angle", F}, {"color1", V3}, {"color2", V3}};
constexpr SliderParam params[] = {
    {"scale", "Scale", 2, 30, 10}, {"speed", "Speed", 0, 3, 0.5}, {"angle", "Angle", 0, 6.283, 0.6}};
constexpr ColorParam colors[] = {{"color1", "#0a0a0a"}, {"color2", "#ff6633"}};
constexpr std::string_view helpers[] = {"rot"};
}
namespace gradient_node {
constexpr Socket signature[] = {{"uv", V2}, {"color1", V3}, {"color2", V3}};
constexpr ColorParam colors[] = {{"color1", "#000018"}, {"color2", "#4466ff"}};
constexpr std::string_view kinds[] = {"radial", "linear"};
constexpr ChoiceParam extra[] = {{"kind", kinds}};
constexpr BodyCase cases[] = {
    {"linear", "return mix(color1, color2, clamp(uv.y * 0.5 + 0.5, 0.0, 1.0));"}};
}

// --------------------------------------------------------------- colour nodes
namespace hue_shift_node {
constexpr Socket signature[] = {{"col", V3}, {"t", F}, {"speed", F}};
constexpr SliderParam params[] = {{"speed", "Speed", -1, 1, 0.1}};
}
namespace saturation_node {
constexpr Socket signature[] = {{"col", V3}, {"amount", F}};
constexpr SliderParam params[] = {{"amount", "Amount", 0, 3, 1.4}};
}
namespace posterize_node {
constexpr Socket signature[] = {{"col", V3}, {"levels", F}};
constexpr SliderParam params[] = {{"levels", "Levels", 2, 16, 5}};
}
namespace invert_node {
constexpr Socket signature[] = {{"col", V3}};
}
namespace tint_node {
constexpr Socket signature[] = {{"col", V3}, {"tintColor", V3}, {"amount", F}};
constexpr SliderParam params[] = {{"amount", "Amount", 0, 1, 0.5}};
constexpr ColorParam colors[] = {{"tintColor", "#ffaa55"}};
}
namespace vignette_node {
constexpr Socket signature[] = {{"col", V3}, {"uv", V2}, {"strength", F}};
constexpr SliderParam params[] = {{"strength", "Strength", 0, 1, 0.4}};
}
namespace glow_node {
constexpr Socket signature[] = {{"col", V3}, {"strength", F}, {"power", F}};
constexpr SliderParam params[] = {{"strength", "Strength", 0, 2, 0.6}, {"power", "Power", 0.5, 6, 2}};
}
namespace fringe_node {
constexpr Socket signature[] = {{"col", V3}, {"amount", F}};
constexpr SliderParam params[] = {{"amount", "Amount", 0, 0.6, 0.15}};
}

// --------------------------------------------------------- combine and output
namespace blend_node {
constexpr Socket signature[] = {{"colorA", V3}, {"colorB", V3}, {"amount", F}};
constexpr SliderParam params[] = {{"amount", "Amount", 0, 1, 1}};
constexpr std::string_view modes[] = {"mix", "add", "screen", "multiply"};
constexpr ChoiceParam extra[] = {{"mode", modes}};
constexpr std::string_view MIX = "return mix(colorA, colorB, clamp(amount, 0.0, 1.0));";
constexpr BodyCase cases[] = {
    {"mix", MIX},
    {"add", "return colorA + colorB * amount;"},
    {"screen", "return 1.0 - (1.0 - colorA) * (1.0 - colorB * clamp(amount, 0.0, 1.0));"},
    {"multiply", "return mix(colorA, colorA * colorB, clamp(amount, 0.0, 1.0));"},
};
}
namespace output_node {
constexpr Socket signature[] = {{"col", V3}};
}

// ------------------------------------------------------------------- registry
constexpr NodeType NODE_TYPE_TABLE[] = {
    // input
    {.id = "uv", .label = "UV Coordinate", .category = "input", .outputs = uv_node::outputs},
    {.id = "time", .label = "Time", .category = "input", .outputs = time_node::outputs},
    {.id = "audio", .label = "Audio Levels", .category = "input", .outputs = audio_node::outputs},
    {.id = "number", .label = "Number", .category = "input", .outputs = number_node::outputs,
     .params = number_node::params},
    {.id = "color_const", .label = "Color", .category = "input", .outputs = color_const_node::outputs,
     .color_params = color_const_node::colors},
    {.id = "palette_color", .label = "Palette Color", .category = "input",
     .outputs = palette_color_node::outputs, .extra = palette_color_node::extra},

    // math
    {.id = "add", .label = "Add", .category = "math", .signature = add_node::signature, .returns = F,
     .body = {"return a + b;"}, .params = add_node::params},
    {.id = "multiply", .label = "Multiply", .category = "math", .signature = multiply_node::signature,
     .returns = F, .body = {"return a * b;"}, .params = multiply_node::params},
    {.id = "mix_float", .label = "Mix", .category = "math", .signature = mix_float_node::signature,
     .returns = F, .body = {"return mix(a, b, clamp(factor, 0.0, 1.0));"},
     .params = mix_float_node::params},
    {.id = "sine", .label = "Sine Wave", .category = "math", .signature = sine_node::signature,
     .returns = F, .body = {"return offset + amp * sin(a * freq + phase);"},
     .params = sine_node::params},
    {.id = "remap", .label = "Remap Range", .category = "math", .signature = remap_node::signature,
     .returns = F,
     .body = {"float _t = clamp((a - inMin) / max(0.0001, inMax - inMin), 0.0, 1.0);\n"
              "    return outMin + _t * (outMax - outMin);"},
     .params = remap_node::params},
    {.id = "luminance", .label = "Luminance", .category = "math",
     .signature = luminance_node::signature, .returns = F,
     .body = {"return dot(color, vec3(0.299, 0.587, 0.114));"}},

    // mask
    {.id = "mask_circle", .label = "Circle Mask", .category = "mask",
     .signature = mask_circle_node::signature, .returns = F,
     .body = {"return 1.0 - smoothstep(radius - softness, radius, length(uv));"},
     .params = mask_circle_node::params},
    {.id = "mask_gradient", .label = "Gradient Mask", .category = "mask",
     .signature = mask_gradient_node::signature, .returns = F,
     .body = {mask_gradient_node::RADIAL, "kind", mask_gradient_node::cases},
     .extra = mask_gradient_node::extra},
    {.id = "mask_noise", .label = "Noise Mask", .category = "mask",
     .signature = mask_noise_node::signature, .returns = F,
     .body = {"return _cFbm(uv * scale + t * speed);"}, .params = mask_noise_node::params,
     .helpers = mask_noise_node::helpers},

    // coord
    {.id = "zoom", .label = "Zoom", .category = "coord", .signature = zoom_node::signature,
     .returns = V2, .body = {"return uv * amount;"}, .params = zoom_node::params},
    {.id = "pan", .label = "Pan / Offset", .category = "coord", .signature = pan_node::signature,
     .returns = V2, .body = {"return uv - vec2(dx, dy);"}, .params = pan_node::params},
    {.id = "rotate", .label = "Rotate", .category = "coord", .signature = rotate_node::signature,
     .returns = V2, .body = {"return _cRot(t * speed) * uv;"}, .params = rotate_node::params,
     .helpers = rotate_node::helpers},
    {.id = "warp", .label = "Warp / Deform", .category = "coord", .signature = warp_node::signature,
     .returns = V2,
     .body = {"vec2 _w = _cCurl(uv * scale, t * speed) * amount;\n"
              "    return uv + _w;"},
     .params = warp_node::params, .helpers = warp_node::helpers},
    {.id = "kaleido", .label = "Kaleido Fold", .category = "coord",
     .signature = kaleido_node::signature, .returns = V2,
     .body = {"float _a = atan(uv.y, uv.x);\n"
              "    float _r = length(uv);\n"
              "    float _wedge = 6.28318530718 / max(2.0, sides);\n"
              "    _a = mod(_a, _wedge);\n"
              "    _a = abs(_a - _wedge * 0.5);\n"
              "    return _r * vec2(cos(_a), sin(_a));"},
     .params = kaleido_node::params},
    {.id = "mirror", .label = "Mirror", .category = "coord", .signature = mirror_node::signature,
     .returns = V2, .body = {"return vec2(uv.x, abs(uv.y));", "axis", mirror_node::cases},
     .extra = mirror_node::extra},
    {.id = "tile", .label = "Tile / Repeat", .category = "coord", .signature = tile_node::signature,
     .returns = V2, .body = {"return fract(uv * count) - 0.5;"}, .params = tile_node::params},
    {.id = "swirl", .label = "Swirl", .category = "coord", .signature = swirl_node::signature,
     .returns = V2,
     .body = {"float _r0 = length(uv) + 0.0001;\n"
              "    float _a = atan(uv.y, uv.x);\n"
              "    float _twist = strength / (_r0 + 0.25) - t * speed;\n"
              "    return vec2(cos(_a + _twist), sin(_a + _twist)) * _r0;"},
     .params = swirl_node::params},
    {.id = "pinch", .label = "Pinch / Bulge", .category = "coord", .signature = pinch_node::signature,
     .returns = V2,
     .body = {"float _r = length(uv);\n"
              "    float _f = pow(_r, amount);\n"
              "    return normalize(uv + 0.0001) * _f;"},
     .params = pinch_node::params},

    // generator
    {.id = "smoke", .label = "Smoke", .category = "generator", .signature = smoke_node::signature,
     .returns = V3,
     .body = {"vec2 _w = _cCurl(uv * scale * 0.8, t * speed) * 0.5;\n"
              "    float _b = _cFbm(uv * scale * 1.4 + _w - t * speed);\n"
              "    vec3 _c = mix(color1, color2, smoothstep(0.25, 0.75, _b));\n"
              "    return _c * smoothstep(0.15, 0.85, _b);"},
     .params = smoke_node::params, .color_params = smoke_node::colors, .helpers = smoke_node::helpers},
    {.id = "noise_field", .label = "Noise Field", .category = "generator",
     .signature = noise_field_node::signature, .returns = V3,
     .body = {"float _n = _cFbm(uv * scale + t * speed);\n"
              "    return mix(color1, color2, _n);"},
     .params = noise_field_node::params, .color_params = noise_field_node::colors,
     .helpers = noise_field_node::helpers},
    {.id = "voronoi", .label = "Voronoi Cells", .category = "generator",
     .signature = voronoi_node::signature, .returns = V3,
     .body = {"vec2 _v = _cVoronoi(uv * scale + t * speed);\n"
              "    float _edge = smoothstep(0.25, 0.0, _v.x);\n"
              "    return mix(color1, color2, _edge);"},
     .params = voronoi_node::params, .color_params = voronoi_node::colors,
     .helpers = voronoi_node::helpers},
    {.id = "circuit", .label = "Circuit Lines", .category = "generator",
     .signature = circuit_node::signature, .returns = V3,
     .body = {"vec2 _p = fract(uv * scale + vec2(0.0, t * speed));\n"
              "    float _r = 0.271;\n"
              "    float _g = pow(clamp(1.0 - abs(_p.x), 0.0, 1.0), 800.0)\n"
              "             + pow(clamp(1.0 - abs(_p.y), 0.0, 1.0), 800.0);\n"
              "    for (int _i = 0; _i < 10; _i++) {\n"
              "        float _split = 0.5 + (_r - 0.5) * 0.9;\n"
              "        float _d = _p.x - _split;\n"
              "        _g += pow(clamp(1.0 - abs(_d), 0.0, 1.0), 180.0);\n"
              "        if (_d > 0.0) {\n"
              "            _r = fract(_r * 4829.013);\n"
              "            _p.x = (_p.x - _split) / (1.0 - _split);\n"
              "        } else {\n"
              "            _r = fract(_r * 1239.528);\n"
              "            _p.x = _p.x / _split;\n"
              "        }\n"
              "        _p = _p.yx;\n"
              "    }\n"
              "    return mix(color1, color2, clamp(_g, 0.0, 1.0));"},
     .params = circuit_node::params, .color_params = circuit_node::colors,
     .helpers = circuit_node::helpers},
    {.id = "filament", .label = "Filament Fractal", .category = "generator",
     .signature = filament_node::signature, .returns = V3,
     .body = {"float _fl = _cFilament(uv * scale, t * speed);\n"
              "    return mix(color1, color2, clamp(_fl, 0.0, 1.0)) * _fl;"},
     .params = filament_node::params, .color_params = filament_node::colors,
     .helpers = filament_node::helpers},
    {.id = "particles", .label = "Particles / Sparks", .category = "generator",
     .signature = particles_node::signature, .returns = V3,
     .body = {"vec3 _c = vec3(0.0);\n"
              "    int _n = int(clamp(count, 4.0, 160.0));\n"
              "    for (int _i = 0; _i < 160; _i++) {\n"
              "        if (_i >= _n) break;\n"
              "        float _seed = float(_i) * 12.9898;\n"
              "        vec2 _dir = vec2(cos(_seed * 6.283), sin(_seed * 6.283));\n"
              "        vec2 _start = vec2(_cHash(vec2(_seed, 1.0)), _cHash(vec2(_seed, 2.0))) * 4.0 - 2.0;\n"
              "        vec2 _pos = _start + _dir * t * speed * (0.5 + _cHash(vec2(_seed, 3.0)));\n"
              "        _pos = mod(_pos + 2.0, 4.0) - 2.0;\n"
              "        float _d = length(uv - _pos);\n"
              "        float _glow = smoothstep(size * 2.5, 0.0, _d);\n"
              "        _c += mix(color1, color2, _cHash(vec2(_seed, 4.0))) * _glow;\n"
              "    }\n"
              "    return _c;"},
     .params = particles_node::params, .color_params = particles_node::colors,
     .helpers = particles_node::helpers},
    {.id = "rings", .label = "Rings / Ripples", .category = "generator",
     .signature = rings_node::signature, .returns = V3,
     .body = {"float _d = length(uv);\n"
              "    float _ring = pow(max(0.0, sin(_d * frequency - t * speed)), max(1.0, sharpness));\n"
              "    _ring = _ring * exp(-_d * 0.6);\n"
              "    return mix(color1, color2, _ring) * (0.3 + _ring);"},
     .params = rings_node::params, .color_params = rings_node::colors},
    {.id = "spiral", .label = "Spiral", .category = "generator", .signature = spiral_node::signature,
     .returns = V3,
     .body = {"float _r = length(uv) + 0.0001;\n"
              "    float _a = atan(uv.y, uv.x) + t * speed;\n"
              "    float _phase = _a * arms - log(_r + 0.05) / max(0.05, tightness);\n"
              "    float _density = pow(0.5 + 0.5 * cos(_phase), 5.0);\n"
              "    return mix(color1, color2, _density) * smoothstep(1.4, 0.05, _r);"},
     .params = spiral_node::params, .color_params = spiral_node::colors},
    {.id = "grid", .label = "Grid Lines", .category = "generator", .signature = grid_node::signature,
     .returns = V3,
     .body = {"vec2 _p = uv * scale + vec2(t * speed, 0.0);\n"
              "    vec2 _cell = abs(fract(_p) - 0.5);\n"
              "    float _line = smoothstep(thickness, 0.0, min(_cell.x, _cell.y));\n"
              "    return mix(color1, color2, _line);"},
     .params = grid_node::params, .color_params = grid_node::colors},
    {.id = "rays", .label = "Radial Rays", .category = "generator", .signature = rays_node::signature,
     .returns = V3,
     .body = {"float _a = atan(uv.y, uv.x) + t * speed;\n"
              "    float _ray = pow(0.5 + 0.5 * cos(_a * count), 3.0);\n"
              "    float _fall = smoothstep(1.5, 0.0, length(uv));\n"
              "    return mix(color1, color2, _ray * _fall) * _fall;"},
     .params = rays_node::params, .color_params = rays_node::colors},
    {.id = "waves", .label = "Waves", .category = "generator", .signature = waves_node::signature,
     .returns = V3,
     .body = {"float _h = sin(uv.x * scale + t * speed) * 0.5\n"
              "             + sin(uv.x * scale * 0.5 - uv.y - t * speed * 0.6) * 0.3\n"
              "             + (_cFbm(uv * scale * 0.4 + t * 0.05) - 0.5) * 0.4;\n"
              "    float _band = smoothstep(0.08, 0.0, abs(uv.y - _h));\n"
              "    return mix(color1, color2, _band);"},
     .params = waves_node::params, .color_params = waves_node::colors, .helpers = waves_node::helpers},
    {.id = "stripes", .label = "Stripes", .category = "generator",
     .signature = stripes_node::signature, .returns = V3,
     .body = {"vec2 _p = _cRot(angle) * uv;\n"
              "    float _band = 0.5 + 0.5 * sin(_p.x * scale + t * speed);\n"
              "    return mix(color1, color2, _band);"},
     .params = stripes_node::params, .color_params = stripes_node::colors,
     .helpers = stripes_node::helpers},
    {.id = "gradient", .label = "Gradient", .category = "generator",
     .signature = gradient_node::signature, .returns = V3,
     .body = {"return mix(color1, color2, clamp(length(uv), 0.0, 1.0));", "kind", gradient_node::cases},
     .color_params = gradient_node::colors, .extra = gradient_node::extra},

    // color
    {.id = "hue_shift", .label = "Hue Cycle", .category = "color",
     .signature = hue_shift_node::signature, .returns = V3,
     .body = {"vec3 _hsv = rgb2hsv(col);\n"
              "    _hsv.x = fract(_hsv.x + t * speed);\n"
              "    return hsv2rgb(_hsv);"},
     .params = hue_shift_node::params},
    {.id = "saturation", .label = "Saturation", .category = "color",
     .signature = saturation_node::signature, .returns = V3,
     .body = {"vec3 _hsv = rgb2hsv(col);\n"
              "    _hsv.y = clamp(_hsv.y * amount, 0.0, 1.0);\n"
              "    return hsv2rgb(_hsv);"},
     .params = saturation_node::params},
    {.id = "posterize", .label = "Posterize", .category = "color",
     .signature = posterize_node::signature, .returns = V3,
     .body = {"float _lv = max(2.0, levels);\n"
              "    return floor(col * _lv) / _lv;"},
     .params = posterize_node::params},
    {.id = "invert", .label = "Invert", .category = "color", .signature = invert_node::signature,
     .returns = V3, .body = {"return vec3(1.0) - col;"}},
    {.id = "tint", .label = "Tint", .category = "color", .signature = tint_node::signature,
     .returns = V3, .body = {"return mix(col, col * tintColor, amount);"}, .params = tint_node::params,
     .color_params = tint_node::colors},
    {.id = "vignette", .label = "Vignette", .category = "color",
     .signature = vignette_node::signature, .returns = V3,
     .body = {"return col * (1.0 - strength * dot(uv, uv));"}, .params = vignette_node::params},
    {.id = "glow", .label = "Glow Boost", .category = "color", .signature = glow_node::signature,
     .returns = V3,
     .body = {"return col + pow(clamp(col, 0.0, 1.0), vec3(max(0.5, power))) * strength;"},
     .params = glow_node::params},
    {.id = "fringe", .label = "Color Fringe", .category = "color", .signature = fringe_node::signature,
     .returns = V3,
     .body = {"vec3 _hsv = rgb2hsv(col);\n"
              "    vec3 _warm = hsv2rgb(vec3(fract(_hsv.x + 0.02), _hsv.y, _hsv.z));\n"
              "    vec3 _cool = hsv2rgb(vec3(fract(_hsv.x - 0.02), _hsv.y, _hsv.z));\n"
              "    return mix(col, (_warm + _cool) * 0.5, amount);"},
     .params = fringe_node::params},

    // combine
    {.id = "blend", .label = "Blend Colors", .category = "combine", .signature = blend_node::signature,
     .returns = V3, .body = {blend_node::MIX, "mode", blend_node::cases}, .params = blend_node::params,
     .extra = blend_node::extra},

    // output
    {.id = "output", .label = "Output", .category = "output", .signature = output_node::signature},
};

}  // namespace

const std::span<const NodeType> NODE_TYPES = NODE_TYPE_TABLE;

std::string_view glsl_type_name(SocketType type) {
    switch (type) {
        case SocketType::Float: return "float";
        case SocketType::Vec2: return "vec2";
        case SocketType::Vec3: return "vec3";
    }
    return "float";
}

const SliderParam* NodeType::slider(std::string_view name) const {
    for (const SliderParam& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

const ColorParam* NodeType::color_param(std::string_view name) const {
    for (const ColorParam& p : color_params)
        if (p.name == name) return &p;
    return nullptr;
}

const ChoiceParam* NodeType::choice(std::string_view name) const {
    for (const ChoiceParam& p : extra)
        if (p.name == name) return &p;
    return nullptr;
}

const NodeType* find_node_type(std::string_view id) {
    for (const NodeType& type : NODE_TYPE_TABLE)
        if (type.id == id) return &type;
    return nullptr;
}

std::span<const Socket> input_sockets(const NodeType& type) {
    return type.kind() == NodeKind::Input ? std::span<const Socket>{} : type.signature;
}

std::span<const OutputSocket> output_sockets(const NodeType& type) {
    switch (type.kind()) {
        case NodeKind::Input: return type.outputs;
        case NodeKind::Output: return {};
        case NodeKind::Function: break;
    }
    switch (type.returns.value_or(SocketType::Float)) {
        case SocketType::Float: return OUT_FLOAT;
        case SocketType::Vec2: return OUT_VEC2;
        case SocketType::Vec3: return OUT_VEC3;
    }
    return OUT_FLOAT;
}

ParamMap default_params(std::string_view type_id) {
    const NodeType* type = find_node_type(type_id);
    if (!type) throw std::out_of_range("unknown node type: " + std::string(type_id));
    ParamMap params;
    for (const SliderParam& p : type->params) params.set(std::string(p.name), p.default_value);
    for (const ChoiceParam& p : type->extra)
        params.set(std::string(p.name), std::string(p.values.empty() ? std::string_view{} : p.values.front()));
    for (const ColorParam& p : type->color_params)
        params.set(std::string(p.name),
                   std::string(p.default_color.empty() ? std::string_view("#8080ff") : p.default_color));
    return params;
}

}  // namespace orbalune::shader_graph
