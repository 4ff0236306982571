// The Performance page: frame-rate cap, vertical sync and render scale.
#pragma once

#include "ui/pages/page.h"

namespace orbalune::ui {

class GlossyDropdown;
class GlossySwitch;

class PerformancePage : public Page {
    Q_OBJECT

public:
    static inline const QStringList FPS_CHOICES = {"30", "60", "90", "120"};
    static inline const QStringList SCALE_CHOICES = {"50%", "75%", "100%"};

    PerformancePage(PageContext context, QWidget* parent = nullptr);

    // What the drop-downs show for a stored value: the choice, or the default.
    static QString fps_choice(const Json& stored);
    static QString scale_choice(const Json& stored);

    void _on_fps_change(const QString& value);
    void _on_vsync_toggle();
    void _on_render_scale_change(const QString& value);

    GlossyDropdown* fps_dropdown = nullptr;
    GlossySwitch* vsync_switch = nullptr;
    GlossyDropdown* scale_dropdown = nullptr;
};

}  // namespace orbalune::ui
