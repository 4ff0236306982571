// The window's two colour tables and the accent of the user's theme.
//
// Every drawn control and page takes its colours from a Palette by typed role;
// the light and dark tables hold the same 32 roles.
#pragma once

#include <QColor>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace orbalune::ui {

enum class Role : std::size_t {
    titlebar,
    sidebar,
    sidebar_hover,
    sidebar_active,
    content_bg,
    card,
    card_hover,
    card_active,
    card_border,
    input,
    accent,
    accent_hover,
    accent_glow,
    text,
    text2,
    text3,
    text_sidebar,
    text_sidebar_hover,
    success,
    success_dim,
    success_glow,
    border,
    border_light,
    divider,
    warning,
    danger,
    ice_highlight,
    frost,
    frost_light,
    switch_track_off,
    switch_knob,
    shadow,
};
inline constexpr std::size_t ROLE_COUNT = 32;

struct PaletteEntry {
    Role role;
    std::string_view key;
    std::string_view light;
    std::string_view dark;
};
// The table both palettes are filled from, in role order.
extern const std::array<PaletteEntry, ROLE_COUNT> PALETTE_TABLE;

// The table key of a role ("accent", "text3", ...).
std::string_view role_name(Role role);

// Colour text "#rrggbb" (or "#rrggbbaa") to a colour; anything else is black.
QColor hex_to_color(std::string_view hex);
// "#rrggbb" of a colour.
std::string color_to_hex(const QColor& color);

class Palette {
public:
    static Palette light();
    static Palette dark();
    // Dark for "dark", light for anything else (the window's rule for ui_mode).
    static Palette for_mode(std::string_view ui_mode);

    QColor operator[](Role role) const { return colors_[static_cast<std::size_t>(role)]; }
    bool is_dark() const { return dark_; }

private:
    std::array<QColor, ROLE_COUNT> colors_{};
    bool dark_ = false;
};

// What one build of the window looks like: the palette for its mode and the
// accent colours of the user's theme (the fill of the drawn controls).
struct Look {
    Palette palette;
    QColor accent_rgb;    // the theme's accent
    QColor accent_hover;  // the theme's accent_hover
    std::string ui_mode;  // "light" or "dark"

    QColor operator[](Role role) const { return palette[role]; }
    // From the stored ui_mode and theme; unknown values fall back to dark and ice.
    static Look from_settings(std::string_view ui_mode, std::string_view theme);
};

}  // namespace orbalune::ui
