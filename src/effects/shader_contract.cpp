#include "effects/shader_contract.h"

namespace orbalune {

const std::string_view OVERLAY_VERTEX_SHADER =
    "#version 330 core\n"
    "layout(location = 0) in vec2 position;\n"
    "void main() {\n"
    "    gl_Position = vec4(position, 0.0, 1.0);\n"
    "}\n";

const std::string_view SHADER_VERSION_LINE = "#version 330 core\n";

const std::string_view STANDARD_UNIFORMS_GLSL =
    "uniform vec2 iResolution;\n"
    "uniform float iTime;\n"
    "\n"
    "uniform float iAudioBass;\n"
    "uniform float iAudioMid;\n"
    "uniform float iAudioTreble;\n"
    "uniform float iAudioVolume;\n"
    "\n"
    "uniform vec3 uColor1;\n"
    "uniform vec3 uColor2;\n"
    "uniform vec3 uColor3;\n"
    "uniform vec3 uColor4;\n"
    "uniform float uPaletteMix;\n"
    "uniform float uSaturation;\n"
    "uniform float uHueShift;\n"
    "uniform float uBrightness;\n"
    "uniform float uAudioReactStrength;\n"
    "\n"
    "out vec4 fragColor;\n";

const std::string_view HSV_FUNCTIONS_GLSL =
    "vec3 rgb2hsv(vec3 c) {\n"
    "    vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);\n"
    "    vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));\n"
    "    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));\n"
    "    float d = q.x - min(q.w, q.y);\n"
    "    float e = 1.0e-10;\n"
    "    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);\n"
    "}\n"
    "\n"
    "vec3 hsv2rgb(vec3 c) {\n"
    "    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);\n"
    "    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);\n"
    "}\n";

const std::string_view COLOR_FOOTER_GLSL =
    "    // Colour stage: audio pulse, palette remap, grading.\n"
    "    float _aReact = uAudioReactStrength;\n"
    "    float _aPulse = 1.0 + (iAudioBass * 0.55 + iAudioVolume * 0.25) * _aReact;\n"
    "    vec3 _aTint = vec3(1.0 + iAudioTreble * 0.35 * _aReact,\n"
    "                       1.0 + iAudioMid * 0.15 * _aReact,\n"
    "                       1.0 + iAudioBass * 0.2 * _aReact);\n"
    "    if (uPaletteMix > 0.001) {\n"
    "        vec3 _pHsv = rgb2hsv(col);\n"
    "        float _pLum = dot(col, vec3(0.299, 0.587, 0.114));\n"
    "        float _pHue = _pHsv.x;\n"
    "        vec3 _pByHue = _pHue < 0.333 ? mix(uColor1, uColor2, clamp(_pHue * 3.0, 0.0, 1.0))\n"
    "                     : _pHue < 0.667 ? mix(uColor2, uColor3, clamp((_pHue - 0.333) * 3.0, 0.0, 1.0))\n"
    "                     : mix(uColor3, uColor4, clamp((_pHue - 0.667) * 3.0, 0.0, 1.0));\n"
    "        vec3 _pByLum = _pLum < 0.333 ? mix(uColor1, uColor2, clamp(_pLum * 3.0, 0.0, 1.0))\n"
    "                     : _pLum < 0.667 ? mix(uColor2, uColor3, clamp((_pLum - 0.333) * 3.0, 0.0, 1.0))\n"
    "                     : mix(uColor3, uColor4, clamp((_pLum - 0.667) * 3.0, 0.0, 1.0));\n"
    "        vec3 _pRemap = mix(_pByLum, _pByHue, clamp(_pHsv.y * 1.6, 0.0, 1.0));\n"
    "        col = mix(col, _pRemap * (0.4 + _pLum * 1.2), uPaletteMix);\n"
    "    }\n"
    "    if (abs(uSaturation - 1.0) > 0.001 || abs(uHueShift) > 0.001 ||\n"
    "        abs(uBrightness - 1.0) > 0.001) {\n"
    "        vec3 _cHsv = rgb2hsv(col);\n"
    "        _cHsv.x = fract(_cHsv.x + uHueShift);\n"
    "        _cHsv.y = clamp(_cHsv.y * uSaturation, 0.0, 1.0);\n"
    "        col = hsv2rgb(_cHsv) * uBrightness;\n"
    "    }\n"
    "    col *= _aPulse * _aTint;\n";

}  // namespace orbalune
