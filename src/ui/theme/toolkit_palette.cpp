#include "ui/theme/toolkit_palette.h"

namespace orbalune::ui {

QPalette toolkit_palette(const Look& look) {
    QPalette palette;
    palette.setColor(QPalette::Window, look[Role::content_bg]);
    palette.setColor(QPalette::WindowText, look[Role::text]);
    palette.setColor(QPalette::Base, look[Role::input]);
    palette.setColor(QPalette::AlternateBase, look[Role::card]);
    palette.setColor(QPalette::Text, look[Role::text]);
    palette.setColor(QPalette::PlaceholderText, look[Role::text3]);
    palette.setColor(QPalette::Button, look[Role::card]);
    palette.setColor(QPalette::ButtonText, look[Role::text]);
    palette.setColor(QPalette::Highlight, look[Role::accent]);
    palette.setColor(QPalette::HighlightedText, QColor("#ffffff"));
    palette.setColor(QPalette::ToolTipBase, look[Role::card]);
    palette.setColor(QPalette::ToolTipText, look[Role::text]);
    palette.setColor(QPalette::Disabled, QPalette::Text, look[Role::text3]);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, look[Role::text3]);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, look[Role::text3]);
    return palette;
}

QPalette fixed_palette(const QPalette& source) {
    QPalette fixed;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r == QPalette::NoRole) continue;
            fixed.setColor(group, r, source.color(group, r));
        }
    return fixed;
}

}  // namespace orbalune::ui
