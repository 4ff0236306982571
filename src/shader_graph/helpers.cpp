// HELPERS, HELPER_DEPS and CATEGORY_COLORS.
#include "shader_graph/node_types.h"

namespace orbalune::shader_graph {
namespace {

constexpr Helper HELPER_TABLE[] = {
    {"hash",
     "float _cHash(vec2 p) {\n"
     "    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453123);\n"
     "}\n"},
    {"hash2v",
     "vec2 _cHash2(vec2 p) {\n"
     "    vec2 q = vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)));\n"
     "    return fract(sin(q) * 43758.5453123);\n"
     "}\n"},
    {"noise",
     "float _cNoise(vec2 p) {\n"
     "    vec2 i = floor(p);\n"
     "    vec2 f = fract(p);\n"
     "    float a = _cHash(i);\n"
     "    float b = _cHash(i + vec2(1.0, 0.0));\n"
     "    float c = _cHash(i + vec2(0.0, 1.0));\n"
     "    float d = _cHash(i + vec2(1.0, 1.0));\n"
     "    vec2 u = f * f * (3.0 - 2.0 * f);\n"
     "    return mix(a, b, u.x) + (c - a) * u.y * (1.0 - u.x) + (d - b) * u.x * u.y;\n"
     "}\n"},
    {"fbm",
     "float _cFbm(vec2 p) {\n"
     "    float v = 0.0;\n"
     "    float amp = 0.5;\n"
     "    for (int i = 0; i < 5; i++) {\n"
     "        v += amp * _cNoise(p);\n"
     "        p *= 2.05;\n"
     "        amp *= 0.55;\n"
     "    }\n"
     "    return v;\n"
     "}\n"},
    {"curl",
     "vec2 _cCurl(vec2 p, float t) {\n"
     "    float e = 0.1;\n"
     "    float f1 = _cFbm(p + vec2(0.0, t));\n"
     "    float f2 = _cFbm(p + vec2(e, t));\n"
     "    float f3 = _cFbm(p + vec2(0.0, e + t));\n"
     "    return vec2(f3 - f1, f1 - f2) / e;\n"
     "}\n"},
    {"voronoi",
     "vec2 _cVoronoi(vec2 p) {\n"
     "    vec2 n = floor(p);\n"
     "    vec2 f = fract(p);\n"
     "    float best = 8.0;\n"
     "    float id = 0.0;\n"
     "    for (int j = -1; j <= 1; j++) {\n"
     "        for (int i = -1; i <= 1; i++) {\n"
     "            vec2 g = vec2(float(i), float(j));\n"
     "            vec2 r = g + _cHash2(n + g) - f;\n"
     "            float d = dot(r, r);\n"
     "            if (d < best) {\n"
     "                best = d;\n"
     "                id = _cHash2(n + g).x;\n"
     "            }\n"
     "        }\n"
     "    }\n"
     "    return vec2(best, id);\n"
     "}\n"},
    {"filament",
     "float _cFilament(vec2 p, float t) {\n"
     "    vec2 z = p;\n"
     "    float accum = 0.0;\n"
     "    float prev = 0.0;\n"
     "    float tw = 0.0;\n"
     "    for (int i = 0; i < 7; i++) {\n"
     "        float mag = dot(z, z) + 0.0001;\n"
     "        z = abs(z) / mag - vec2(0.58 + 0.08 * sin(0.23 * t), 0.45 - 0.1 * cos(0.2 * t));\n"
     "        float w = exp(-float(i) / 6.0);\n"
     "        accum += w * exp(-6.0 * pow(abs(mag - prev), 2.25));\n"
     "        tw += w;\n"
     "        prev = mag;\n"
     "    }\n"
     "    return max(0.0, 4.0 * accum / tw - 0.5);\n"
     "}\n"},
    {"rot",
     "mat2 _cRot(float a) {\n"
     "    float c = cos(a);\n"
     "    float s = sin(a);\n"
     "    return mat2(c, s, -s, c);\n"
     "}\n"},
};

constexpr std::string_view NOISE_DEPS[] = {"hash"};
constexpr std::string_view FBM_DEPS[] = {"noise"};
constexpr std::string_view CURL_DEPS[] = {"fbm"};
constexpr std::string_view VORONOI_DEPS[] = {"hash2v"};

constexpr HelperDeps HELPER_DEPS_TABLE[] = {
    {"noise", NOISE_DEPS},
    {"fbm", FBM_DEPS},
    {"curl", CURL_DEPS},
    {"voronoi", VORONOI_DEPS},
    {"filament", {}},
};

constexpr CategoryColor CATEGORY_COLOR_TABLE[] = {
    {"input", 80, 200, 210},   {"coord", 150, 120, 255}, {"generator", 255, 150, 80},
    {"mask", 120, 200, 120},   {"math", 120, 220, 140},  {"color", 255, 120, 170},
    {"combine", 255, 210, 90}, {"output", 235, 239, 243},
};

}  // namespace

const std::span<const Helper> HELPERS = HELPER_TABLE;
const std::span<const HelperDeps> HELPER_DEPS = HELPER_DEPS_TABLE;
const std::span<const CategoryColor> CATEGORY_COLORS = CATEGORY_COLOR_TABLE;

std::string_view helper_text(std::string_view key) {
    for (const Helper& helper : HELPER_TABLE)
        if (helper.key == key) return helper.text;
    return {};
}

std::span<const std::string_view> helper_deps(std::string_view key) {
    for (const HelperDeps& entry : HELPER_DEPS_TABLE)
        if (entry.key == key) return entry.deps;
    return {};
}

CategoryColor category_color(std::string_view category) {
    for (const CategoryColor& entry : CATEGORY_COLOR_TABLE)
        if (entry.category == category) return entry;
    return {category, 150, 150, 150};
}

}  // namespace orbalune::shader_graph
