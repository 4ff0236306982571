#include "effects/gl/post_process_shader.h"

namespace orbalune {

// The overlay vertex stage plus the texture coordinate 0..1 across the window.
const std::string_view POST_VERTEX_SHADER =
    "#version 330 core\n"
    "layout(location = 0) in vec2 position;\n"
    "out vec2 fragCoord;\n"
    "void main() {\n"
    "    fragCoord = (position + 1.0) * 0.5;\n"
    "    gl_Position = vec4(position, 0.0, 1.0);\n"
    "}\n";

const std::string_view POST_FRAGMENT_SHADER =
    "#version 330 core\n"
    "uniform sampler2D uTex;\n"
    "uniform float uZoomPulse;\n"
    "uniform float uWarpPulse;\n"
    "uniform float uShakeX;\n"
    "uniform float uShakeY;\n"
    "uniform float uChromaPulse;\n"
    "uniform float uPTime;\n"
    "in vec2 fragCoord;\n"
    "out vec4 outColor;\n"
    "void main() {\n"
    "    vec2 uv = fragCoord;\n"
    "    vec2 center = vec2(0.5);\n"
    "    vec2 d = uv - center;\n"
    "    float dist = length(d);\n"
    "    uv = center + d * (1.0 - uZoomPulse);\n"
    "    vec2 dir = dist > 0.0001 ? d / dist : vec2(0.0);\n"
    "    uv += dir * sin(dist * 18.0 - uPTime * 6.0) * uWarpPulse * 0.02;\n"
    "    uv += vec2(uShakeX, uShakeY);\n"
    "    uv = clamp(uv, 0.001, 0.999);\n"
    "    vec3 col;\n"
    "    if (uChromaPulse > 0.0005) {\n"
    "        float off = uChromaPulse * 0.006;\n"
    "        col.r = texture(uTex, clamp(uv + vec2(off, 0.0), 0.001, 0.999)).r;\n"
    "        col.g = texture(uTex, uv).g;\n"
    "        col.b = texture(uTex, clamp(uv - vec2(off, 0.0), 0.001, 0.999)).b;\n"
    "    } else {\n"
    "        col = texture(uTex, uv).rgb;\n"
    "    }\n"
    "    outColor = vec4(col, 1.0);\n"
    "}\n";

}  // namespace orbalune
