#include "ui/theme/palette.h"

#include <cstdio>

#include "config/settings_constants.h"

namespace orbalune::ui {

const std::array<PaletteEntry, ROLE_COUNT> PALETTE_TABLE = {{
    {Role::titlebar, "titlebar", "#ffffff", "#0d0e12"},
    {Role::sidebar, "sidebar", "#f7f8fa", "#0a0b0e"},
    {Role::sidebar_hover, "sidebar_hover", "#eceef2", "#16171c"},
    {Role::sidebar_active, "sidebar_active", "#e2edfc", "#182437"},
    {Role::content_bg, "content_bg", "#ffffff", "#08090b"},
    {Role::card, "card", "#f8f9fb", "#131419"},
    {Role::card_hover, "card_hover", "#eef1f5", "#1b1c22"},
    {Role::card_active, "card_active", "#e2edfc", "#182437"},
    {Role::card_border, "card_border", "#e6e8ec", "#1f2027"},
    {Role::input, "input", "#f1f2f5", "#101116"},
    {Role::accent, "accent", "#3a8bef", "#4f9fff"},
    {Role::accent_hover, "accent_hover", "#2c78d6", "#3a8bef"},
    {Role::accent_glow, "accent_glow", "#7accff", "#7accff"},
    {Role::text, "text", "#171b22", "#eef1f6"},
    {Role::text2, "text2", "#575e69", "#8d94a1"},
    {Role::text3, "text3", "#98a0ab", "#5c626e"},
    {Role::text_sidebar, "text_sidebar", "#5c6570", "#7a8190"},
    {Role::text_sidebar_hover, "text_sidebar_hover", "#171b22", "#eef1f6"},
    {Role::success, "success", "#1fa15c", "#33c47a"},
    {Role::success_dim, "success_dim", "#19a34e", "#28a656"},
    {Role::success_glow, "success_glow", "#1fa15c", "#33c47a"},
    {Role::border, "border", "#e6e8ec", "#1f2027"},
    {Role::border_light, "border_light", "#d6dae0", "#2b2c34"},
    {Role::divider, "divider", "#eef0f3", "#181920"},
    {Role::warning, "warning", "#c97e00", "#e5a53d"},
    {Role::danger, "danger", "#d8474d", "#e5555c"},
    {Role::ice_highlight, "ice_highlight", "#eaf4ff", "#182437"},
    {Role::frost, "frost", "#eaf4ff", "#182437"},
    {Role::frost_light, "frost_light", "#f5f9ff", "#18243750"},
    {Role::switch_track_off, "switch_track_off", "#d8dce2", "#2a2b32"},
    {Role::switch_knob, "switch_knob", "#ffffff", "#ffffff"},
    // (16, 24, 40) and (0, 0, 0)
    {Role::shadow, "shadow", "#101828", "#000000"},
}};

std::string_view role_name(Role role) { return PALETTE_TABLE[static_cast<std::size_t>(role)].key; }

QColor hex_to_color(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return QColor(0, 0, 0);
    unsigned value[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned byte = 0;
        for (std::size_t j = 0; j < 2; ++j) {
            const char c = hex[i * 2 + j];
            unsigned digit;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                return QColor(0, 0, 0);
            byte = byte * 16 + digit;
        }
        value[i] = byte;
    }
    return QColor(static_cast<int>(value[0]), static_cast<int>(value[1]),
                  static_cast<int>(value[2]), static_cast<int>(value[3]));
}

std::string color_to_hex(const QColor& color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.red(), color.green(), color.blue());
    return text;
}

Palette Palette::light() {
    Palette palette;
    for (const auto& entry : PALETTE_TABLE)
        palette.colors_[static_cast<std::size_t>(entry.role)] = hex_to_color(entry.light);
    return palette;
}

Palette Palette::dark() {
    Palette palette;
    for (const auto& entry : PALETTE_TABLE)
        palette.colors_[static_cast<std::size_t>(entry.role)] = hex_to_color(entry.dark);
    palette.dark_ = true;
    return palette;
}

Palette Palette::for_mode(std::string_view ui_mode) {
    return ui_mode == "dark" ? dark() : light();
}

Look Look::from_settings(std::string_view ui_mode, std::string_view theme) {
    // A stored mode that is neither look opens dark, the default.
    const std::string mode = (ui_mode == "light") ? "light" : "dark";
    const Theme* chosen = &THEMES[0];
    for (const auto& row : THEMES)
        if (row.name == theme) chosen = &row;
    return Look{Palette::for_mode(mode), hex_to_color(chosen->accent),
                hex_to_color(chosen->accent_hover), mode};
}

}  // namespace orbalune::ui
