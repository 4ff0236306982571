// The catalogue of built-in effects and plain modes: ids, display names,
// gallery categories and the two orders in which they are listed.
#pragma once

#include <array>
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

// The 50 built-in shader effects in catalogue order (SHADER_MODES order).
extern const std::array<EffectInfo, 50> EFFECT_CATALOGUE;

// Built-in shader effect ids, in the order every all-effects drop-down uses.
extern const std::array<std::string_view, 50> SHADER_MODES;
// The plain modes, drawn without a shader file.
inline constexpr std::array<std::string_view, 3> LEGACY_MODES = {"solid_black", "static_color",
                                                                 "custom_image"};

// Id to display name: the 50 effects then the 3 plain modes (53 entries).
struct ModeName {
    std::string_view id;
    std::string_view display_name;
};
extern const std::array<ModeName, 53> MODE_DISPLAY_NAMES;

// (id, category) of the 50 effects in gallery order; category empty for none.
struct EffectCategory {
    std::string_view id;
    std::string_view category;
};
extern const std::array<EffectCategory, 50> EFFECT_CATEGORIES;

// Category chips above the gallery, in order.
inline constexpr std::array<std::string_view, 5> EFFECT_CATEGORY_ORDER = {
    "All", "Cosmic", "Fluid", "Tech", "Abstract"};

bool is_shader_mode(std::string_view id);
bool is_legacy_mode(std::string_view id);
const EffectInfo* find_effect(std::string_view id);

// The display name of an id, or the id unchanged when it has none (user effects).
std::string mode_display_name(std::string_view id);

}  // namespace orbalune
