// The catalogue of built-in effects and plain modes: ids, display names,
// gallery categories and the two orders in which they are listed.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orbalune {

struct EffectInfo {
    std::string_view id;
    std::string_view display_name;
    std::string_view category;  // empty for the uncategorised effects
    int gallery_position;       // 1-based place in the gallery
};

// The built-in shader effects in catalogue order (SHADER_MODES order). The
// one list to edit when an effect is added: every size below follows it.
inline constexpr auto EFFECT_CATALOGUE = std::to_array<EffectInfo>({
    {"black_cherry_cosmos", "Black Cherry Cosmos", "Cosmic", 5},
    {"continua_variation", "Continua Variation", "Abstract", 40},
    {"cosplay", "Cosplay", "Abstract", 41},
    {"linescape", "Linescape", "Tech", 33},
    {"pattern_circuit", "Pattern Circuit", "Tech", 31},
    {"square_cell_scan", "Square Cell Scan", "Tech", 32},
    {"aurora_drift", "Aurora Drift", "Cosmic", 6},
    {"ember_flow", "Ember Flow", "Fluid", 17},
    {"velvet_waves", "Velvet Waves", "", 2},
    {"quiet_contours", "Quiet Contours", "", 1},
    {"liquid_chrome", "Liquid Chrome", "Fluid", 19},
    {"nebula_veil", "Woven Veil", "Cosmic", 7},
    {"prism_fracture", "Julia Fracture", "Abstract", 42},
    {"solar_flare", "Warp Vortex", "Cosmic", 8},
    {"deep_current", "Deep Current", "Fluid", 18},
    {"abstract_smoke", "Abstract Smoke", "Fluid", 20},
    {"galaxy_constellation", "Galaxy Constellation", "Cosmic", 9},
    {"fluid_smoke", "Fluid Smoke", "Fluid", 21},
    {"stellar_chaos", "Singularity", "Cosmic", 10},
    {"nova_drift", "Cross Lattice", "Tech", 30},
    {"liquid_carbon", "Liquid Carbon", "Fluid", 29},
    {"event_horizon", "Event Horizon", "Cosmic", 11},
    {"stardust_trail", "Stardust Trail", "Cosmic", 12},
    {"quantum_foam", "Quantum Foam", "Cosmic", 13},
    {"meteor_wake", "Ion Drift", "Cosmic", 14},
    {"solar_wind", "Solar Wind", "Cosmic", 15},
    {"void_ripple", "Void Ripple", "Cosmic", 16},
    {"molten_core", "Molten Core", "Fluid", 22},
    {"plasma_bloom", "Plasma Bloom", "Fluid", 23},
    {"ink_bleed", "Ink Bleed", "Fluid", 24},
    {"crystal_flow", "Crystal Flow", "Fluid", 25},
    {"magma_pulse", "Magma Pulse", "Fluid", 26},
    {"silk_current", "Silk Current", "Fluid", 27},
    {"vapor_trail", "Vapor Trail", "Fluid", 28},
    {"circuit_storm", "Circuit Storm", "Tech", 34},
    {"data_fracture", "Data Fracture", "Tech", 35},
    {"neon_grid", "Fractal Vortex", "Abstract", 43},
    {"glitch_cascade", "Glitch Cascade", "Tech", 36},
    {"binary_rain", "Binary Rain", "Tech", 37},
    {"pixel_drift", "Pixel Drift", "Tech", 38},
    {"signal_noise", "Signal Noise", "Tech", 39},
    {"shatter_field", "Shatter Field", "Abstract", 44},
    {"kaleido_shift", "Apollonian Glow", "Abstract", 45},
    {"fractal_bloom", "Fractal Bloom", "Abstract", 46},
    {"prism_storm", "Prism Storm", "Abstract", 47},
    {"mirror_fold", "Mirror Fold", "Abstract", 48},
    {"vertex_chaos", "Vertex Chaos", "Abstract", 49},
    {"crimson_ink", "Crimson Ink", "Fluid", 50},
    {"gentle_drift", "Electric Pulse", "", 3},
    {"hazy_bloom", "Crystal Core", "", 4},
});
inline constexpr size_t EFFECT_COUNT = EFFECT_CATALOGUE.size();

// Built-in shader effect ids, in the order every all-effects drop-down uses.
extern const std::array<std::string_view, EFFECT_COUNT> SHADER_MODES;
// The plain modes, drawn without a shader file.
inline constexpr std::array<std::string_view, 3> LEGACY_MODES = {"solid_black", "static_color",
                                                                 "custom_image"};
// The effects and the plain modes.
inline constexpr size_t MODE_COUNT = EFFECT_COUNT + LEGACY_MODES.size();

// Id to display name: the effects then the plain modes.
struct ModeName {
    std::string_view id;
    std::string_view display_name;
};
extern const std::array<ModeName, MODE_COUNT> MODE_DISPLAY_NAMES;

// (id, category) of the effects in gallery order; category empty for none.
struct EffectCategory {
    std::string_view id;
    std::string_view category;
};
extern const std::array<EffectCategory, EFFECT_COUNT> EFFECT_CATEGORIES;

// Category chips above the gallery, in order.
inline constexpr std::array<std::string_view, 5> EFFECT_CATEGORY_ORDER = {
    "All", "Cosmic", "Fluid", "Tech", "Abstract"};

bool is_shader_mode(std::string_view id);
bool is_legacy_mode(std::string_view id);
const EffectInfo* find_effect(std::string_view id);

// The display name of an id, or the id unchanged when it has none (user
// effects: see effect_title). The default mode, which names no effect and
// shows black, reads as "Solid Black".
std::string mode_display_name(std::string_view id);

}  // namespace orbalune
