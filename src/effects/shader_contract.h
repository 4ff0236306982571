// The texts that every effect shader file and every renderer share: the
// overlay's vertex stage, the standard uniform declarations, the two colour
// conversions and the colour footer that ends each effect's main().
#pragma once

#include <array>
#include <string_view>

namespace orbalune {

// Vertex stage of the overlay: places a full-screen quad from attribute 0 and
// passes nothing on.
extern const std::string_view OVERLAY_VERTEX_SHADER;

// "#version 330 core" and the standard uniform set, grouped as generated files
// lay them out, followed by the output `fragColor`.
extern const std::string_view SHADER_VERSION_LINE;
extern const std::string_view STANDARD_UNIFORMS_GLSL;

// rgb2hsv and hsv2rgb.
extern const std::string_view HSV_FUNCTIONS_GLSL;

// The colour stage at the end of main(): reads and rewrites the local `col`
// (vec3). Each line is indented by four spaces; the text ends with a newline.
extern const std::string_view COLOR_FOOTER_GLSL;

// The uniforms a renderer looks up, in lookup order.
inline constexpr std::array<std::string_view, 15> STANDARD_UNIFORM_NAMES = {
    "iResolution",  "iTime",       "iAudioBass",          "iAudioMid",   "iAudioTreble",
    "iAudioVolume", "uColor1",     "uColor2",             "uColor3",     "uColor4",
    "uPaletteMix",  "uSaturation", "uHueShift",           "uBrightness", "uAudioReactStrength"};

}  // namespace orbalune
