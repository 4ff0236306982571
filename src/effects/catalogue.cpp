#include "effects/catalogue.h"

#include <algorithm>

namespace orbalune {

const std::array<EffectInfo, 50> EFFECT_CATALOGUE = {{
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
}};

namespace {

constexpr std::array<std::string_view, 50> make_shader_modes(const std::array<EffectInfo, 50>& t) {
    std::array<std::string_view, 50> ids{};
    for (size_t i = 0; i < t.size(); ++i) ids[i] = t[i].id;
    return ids;
}

std::array<ModeName, 53> make_display_names() {
    std::array<ModeName, 53> names{};
    for (size_t i = 0; i < EFFECT_CATALOGUE.size(); ++i)
        names[i] = {EFFECT_CATALOGUE[i].id, EFFECT_CATALOGUE[i].display_name};
    names[50] = {"solid_black", "Solid Black"};
    names[51] = {"static_color", "Static Color"};
    names[52] = {"custom_image", "Custom Image"};
    return names;
}

std::array<EffectCategory, 50> make_categories() {
    std::array<EffectCategory, 50> list{};
    for (const auto& e : EFFECT_CATALOGUE)
        list[static_cast<size_t>(e.gallery_position - 1)] = {e.id, e.category};
    return list;
}

}  // namespace

const std::array<std::string_view, 50> SHADER_MODES = make_shader_modes(EFFECT_CATALOGUE);
const std::array<ModeName, 53> MODE_DISPLAY_NAMES = make_display_names();
const std::array<EffectCategory, 50> EFFECT_CATEGORIES = make_categories();

bool is_shader_mode(std::string_view id) { return find_effect(id) != nullptr; }

bool is_legacy_mode(std::string_view id) {
    return std::find(LEGACY_MODES.begin(), LEGACY_MODES.end(), id) != LEGACY_MODES.end();
}

const EffectInfo* find_effect(std::string_view id) {
    for (const auto& e : EFFECT_CATALOGUE)
        if (e.id == id) return &e;
    return nullptr;
}

std::string mode_display_name(std::string_view id) {
    for (const auto& entry : MODE_DISPLAY_NAMES)
        if (entry.id == id) return std::string(entry.display_name);
    return std::string(id);
}

}  // namespace orbalune
