#include "ui/pages/performance_page.h"

#include <QHBoxLayout>

#include <cmath>

#include "ui/kit/card.h"
#include "ui/kit/glossy_dropdown.h"
#include "ui/kit/glossy_switch.h"

namespace orbalune::ui {
namespace {

// A card with a bold title at the left, a control at the right, and an
// explanation under them.
Card* setting_card(const Palette& palette, const QString& title, QWidget* control,
                   const QString& explanation) {
    Card* card = make_card(palette, 22, 20);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(make_label(title, palette[Role::text], 14, true));
    row->addStretch(1);
    row->addWidget(control);
    control->setAccessibleName(title);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    layout->addLayout(row);
    layout->addSpacing(10);
    layout->addWidget(make_text(explanation, palette[Role::text3], 11, 560));
    return card;
}

// Reads a whole number from a picked text; nothing when it is not one.
std::optional<int> whole_number(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

QString PerformancePage::fps_choice(const Json& stored) {
    if (stored.is_number()) {
        const double v = stored.get<double>();
        const QString text = QString::number(static_cast<long long>(v));
        if (v == std::floor(v) && FPS_CHOICES.contains(text)) return text;
    }
    return "60";
}

QString PerformancePage::scale_choice(const Json& stored) {
    if (stored.is_number()) {
        const double v = stored.get<double>();
        if (std::isfinite(v) && std::abs(v) < 1e6) {
            const QString text = QString::number(std::lround(v * 100)) + "%";
            if (SCALE_CHOICES.contains(text)) return text;
        }
    }
    return "100%";
}

PerformancePage::PerformancePage(PageContext context, QWidget* parent)
    : Page(context, "performance", "Performance", "Tune GPU usage to your hardware", parent) {
    const Palette& pal = palette();
    const Settings& settings = context_.bridge.settings();
    auto* info = make_card(pal, 22, 18);
    info->layout()->addWidget(make_text(
        "Overlay effects are real GPU shaders, rendered continuously while active -- they share "
        "your graphics card with whatever game or app is running on your primary monitor. These "
        "settings trade some smoothness for lower GPU load and heat. See About \u2192 How Orbalune "
        "Works for more detail.",
        pal[Role::text3], 11, 580));
    body()->addWidget(info);

    fps_dropdown = new GlossyDropdown(FPS_CHOICES, fps_choice(settings.get("overlay_fps")), pal,
                                      look().accent_rgb, 90, 30, 11);
    connect(fps_dropdown, &GlossyDropdown::picked, this, &PerformancePage::_on_fps_change);
    body()->addWidget(setting_card(
        pal, "Overlay Frame Rate", fps_dropdown,
        "Lower = less GPU load and heat, but effects with slow drift (most of them) barely look "
        "different above 60. Higher = maximum smoothness if you have GPU headroom to spare."));

    vsync_switch = new GlossySwitch(settings.overlay_vsync(), look().accent_rgb);
    connect(vsync_switch, &GlossySwitch::switched, this, [this] { _on_vsync_toggle(); });
    body()->addWidget(setting_card(
        pal, "VSync", vsync_switch,
        "Syncs rendering to your monitor's refresh rate instead of rendering as fast as possible "
        "-- keep this on unless you have a specific reason to turn it off."));

    scale_dropdown = new GlossyDropdown(SCALE_CHOICES,
                                        scale_choice(settings.get("overlay_render_scale")), pal,
                                        look().accent_rgb, 90, 30, 11);
    connect(scale_dropdown, &GlossyDropdown::picked, this,
            &PerformancePage::_on_render_scale_change);
    body()->addWidget(setting_card(
        pal, "Render Scale", scale_dropdown,
        "Some effects (dense fractals, heavy noise layers) are the most expensive thing your GPU "
        "renders while gaming. Lowering this renders them at a smaller size and scales up -- big "
        "GPU savings, since cost drops with the square of the scale (75% is roughly half the "
        "work, 50% is a quarter). Try 75% or 50% first if an effect feels laggy."));

    body()->addSpacing(4);
    body()->addWidget(make_text(
        "Changes apply the next time an overlay starts (toggle Enabled off/on, or it'll pick them "
        "up on the next fullscreen app).",
        pal[Role::text3], 10, 580));
}

void PerformancePage::_on_fps_change(const QString& value) {
    context_.bridge.set("overlay_fps", whole_number(value).value_or(60));
}

void PerformancePage::_on_vsync_toggle() {
    context_.bridge.set("overlay_vsync", vsync_switch->get());
}

void PerformancePage::_on_render_scale_change(const QString& value) {
    QString text = value.trimmed();
    if (text.endsWith('%')) text.chop(1);
    const auto percent = whole_number(text);
    context_.bridge.set("overlay_render_scale", percent ? *percent / 100.0 : 1.0);
}

}  // namespace orbalune::ui
