#include "effects/catalogue.h"

#include "config/settings_constants.h"

#include <algorithm>

namespace orbalune {

namespace {

constexpr std::array<std::string_view, EFFECT_COUNT> make_shader_modes() {
    std::array<std::string_view, EFFECT_COUNT> ids{};
    for (size_t i = 0; i < EFFECT_COUNT; ++i) ids[i] = EFFECT_CATALOGUE[i].id;
    return ids;
}

// The plain modes' display names, in LEGACY_MODES order.
constexpr std::array<std::string_view, LEGACY_MODES.size()> PLAIN_MODE_NAMES = {
    "Solid Black", "Static Color", "Custom Image"};

std::array<ModeName, MODE_COUNT> make_display_names() {
    std::array<ModeName, MODE_COUNT> names{};
    for (size_t i = 0; i < EFFECT_COUNT; ++i)
        names[i] = {EFFECT_CATALOGUE[i].id, EFFECT_CATALOGUE[i].display_name};
    for (size_t i = 0; i < LEGACY_MODES.size(); ++i)
        names[EFFECT_COUNT + i] = {LEGACY_MODES[i], PLAIN_MODE_NAMES[i]};
    return names;
}

std::array<EffectCategory, EFFECT_COUNT> make_categories() {
    std::array<EffectCategory, EFFECT_COUNT> list{};
    for (const auto& e : EFFECT_CATALOGUE)
        list[static_cast<size_t>(e.gallery_position - 1)] = {e.id, e.category};
    return list;
}

}  // namespace

const std::array<std::string_view, EFFECT_COUNT> SHADER_MODES = make_shader_modes();
const std::array<ModeName, MODE_COUNT> MODE_DISPLAY_NAMES = make_display_names();
const std::array<EffectCategory, EFFECT_COUNT> EFFECT_CATEGORIES = make_categories();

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
    // The default mode names no effect and is drawn black: it is shown as
    // the black it draws (the stored value stays as it is).
    if (id == DEFAULT_MODE) return mode_display_name("solid_black");
    for (const auto& entry : MODE_DISPLAY_NAMES)
        if (entry.id == id) return std::string(entry.display_name);
    return std::string(id);
}

}  // namespace orbalune
