// The detail window's tuning editors: palette with colour grading (stored by
// "Apply"), audio reaction and speed (stored at every change). Each change
// reaches the live preview at once; stored changes reach running overlays
// without restarting them.
#include <QHBoxLayout>
#include <QTimer>

#include <cmath>

#include "ui/kit/card.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/glossy_button.h"
#include "ui/kit/glossy_slider.h"
#include "ui/kit/glossy_switch.h"
#include "ui/pages/effects/effect_detail.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {
namespace {

const QColor GREY_GLOW(140, 142, 155);

QHBoxLayout* bare_row(int spacing = 0) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

double number_or(const Json& record, const char* key, double fallback) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

QString colour_or(const Json& record, const char* key, const char* fallback) {
    const auto it = record.find(key);
    if (it != record.end() && it->is_string()) {
        const QColor colour(QString::fromStdString(it->get<std::string>()));
        if (colour.isValid()) return colour.name();
    }
    return fallback;
}

}  // namespace

QString EffectDetail::grading_text(const std::string& key, double value) {
    return QString::asprintf(key == "hue_shift" ? "%+.2f" : "%.2f", value);
}

QString EffectDetail::percent_text(double strength) {
    return QString::number(static_cast<int>(std::floor(strength * 100 + 1e-9))) + "%";
}

QString EffectDetail::speed_text(double speed) { return QString::asprintf("%.2fx", speed); }

QVBoxLayout* EffectDetail::open_editor(QWidget* editor) {
    if (!editor->isHidden()) {
        editor->hide();
        fit_to_content();
        return nullptr;
    }
    for (QWidget* other : {palette_editor, audio_editor, speed_editor})
        if (other != editor) other->hide();
    // Built afresh from the stored settings each time it opens.
    for (QWidget* old : editor->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete old;
    auto* content = new QWidget(editor);
    editor->layout()->addWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return column;
}

void EffectDetail::reveal(QWidget* editor) {
    editor->show();
    fit_to_content();
    QTimer::singleShot(0, this, [this, editor] {
        if (!editor->isHidden()) scroll_->ensureWidgetVisible(editor, 0, 0);
    });
}

Json EffectDetail::staged_record() const {
    Json record = Json::object();
    for (std::size_t i = 0; i < PALETTE_COLORS.size(); ++i)
        record[PALETTE_COLORS[i].key] = staged.colors[i].toStdString();
    record["mix"] = _palette_colors_dirty ? 1.0 : 0.0;
    record["saturation"] = staged.saturation;
    record["hue_shift"] = staged.hue_shift;
    record["brightness"] = staged.brightness;
    return record;
}

void EffectDetail::fill_swatch(int index) {
    FlatButton* swatch = swatches[static_cast<std::size_t>(index)];
    if (swatch == nullptr) return;
    FlatStyle style = swatch->style();
    style.fill = style.hover = QColor(staged.colors[static_cast<std::size_t>(index)]);
    swatch->set_style(style);
}

void EffectDetail::_toggle_palette_editor() {
    QVBoxLayout* column = open_editor(palette_editor);
    if (column == nullptr) return;
    const Palette& pal = context_.look.palette;
    const std::optional<Json> stored = context_.bridge.settings().effect_palette(mode_id_);
    const Json record = stored.value_or(Json::object());
    for (std::size_t i = 0; i < PALETTE_COLORS.size(); ++i)
        staged.colors[i] = colour_or(record, PALETTE_COLORS[i].key, PALETTE_COLORS[i].fallback);
    staged.saturation = number_or(record, "saturation", 1.0);
    staged.hue_shift = number_or(record, "hue_shift", 0.0);
    staged.brightness = number_or(record, "brightness", 1.0);
    _palette_dirty = stored.has_value();
    _palette_colors_dirty = stored.has_value() && number_or(record, "mix", 0.0) > 0.001;

    column->addWidget(make_label("Custom Palette", pal[Role::text], 13, true));
    auto* colours = bare_row(16);
    for (std::size_t i = 0; i < PALETTE_COLORS.size(); ++i) {
        auto* cell = new QVBoxLayout();
        cell->setSpacing(4);
        cell->addWidget(make_label(PALETTE_COLORS[i].label, pal[Role::text3], 10));
        const QColor colour(staged.colors[i]);
        FlatStyle style{colour, colour, pal[Role::text], pal[Role::border_light], 2, 10, ui_font(10),
                        Qt::AlignCenter, 0};
        auto* swatch = new FlatButton(PALETTE_COLORS[i].label, style);
        swatch->set_icon_painter([](QPainter&, QRectF) {});
        swatch->setFixedSize(44, 44);
        swatch->setAccessibleName(PALETTE_COLORS[i].label);
        swatch->setCursor(Qt::PointingHandCursor);
        connect(swatch, &FlatButton::clicked, this, [this, i] { _pick_palette_color(static_cast<int>(i)); });
        swatches[i] = swatch;
        cell->addWidget(swatch);
        colours->addLayout(cell);
    }
    colours->addStretch(1);
    column->addLayout(colours);
    column->addSpacing(6);
    column->addWidget(make_label("Color Grading", pal[Role::text], 13, true));
    const SliderColors slider_colors{context_.look.accent_rgb, pal[Role::switch_track_off],
                                     pal[Role::text3], pal[Role::content_bg]};
    const std::array<double, 3> values{staged.saturation, staged.hue_shift, staged.brightness};
    for (std::size_t i = 0; i < GRADINGS.size(); ++i) {
        const Grading& g = GRADINGS[i];
        auto* row = bare_row();
        row->addWidget(make_label(g.label, pal[Role::text2], 11));
        row->addStretch(1);
        grading_values[i] = make_label(grading_text(g.key, values[i]), pal[Role::text], 11, true);
        row->addWidget(grading_values[i]);
        column->addLayout(row);
        grading_sliders[i] = new GlossySlider(g.from, g.to, values[i], slider_colors, 320, 16);
        grading_sliders[i]->setAccessibleName(g.label);
        grading_sliders[i]->set_value_text([key = std::string(g.key)](double v) { return grading_text(key, v); });
        connect(grading_sliders[i], &GlossySlider::moved, this,
                [this, i](double value) { _on_palette_grading_change(static_cast<int>(i), value); });
        column->addWidget(grading_sliders[i], 0, Qt::AlignLeft);
    }
    column->addSpacing(6);
    auto* buttons = bare_row(10);
    auto* apply = new GlossyButton("Apply", context_.look.accent_rgb, 100, 36);
    auto* reset = new GlossyButton("Reset", GREY_GLOW, 100, 36);
    connect(apply, &GlossyButton::activated, this, &EffectDetail::_apply_palette);
    connect(reset, &GlossyButton::activated, this, &EffectDetail::_reset_palette);
    buttons->addWidget(apply);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    column->addLayout(buttons);
    reveal(palette_editor);
    _preview_palette_live();
}

void EffectDetail::_pick_palette_color(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= staged.colors.size()) return;
    const auto chosen = context_.dialogs.choose_color(this, "Choose color", QColor(staged.colors[i]));
    if (!chosen || !chosen->isValid()) return;
    staged.colors[i] = chosen->name();
    _palette_dirty = true;
    _palette_colors_dirty = true;
    fill_swatch(index);
    _preview_palette_live();
}

void EffectDetail::_on_palette_grading_change(int index, double value) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= GRADINGS.size()) return;
    double* target[] = {&staged.saturation, &staged.hue_shift, &staged.brightness};
    *target[i] = value;
    _palette_dirty = true;
    if (grading_values[i]) grading_values[i]->setText(grading_text(GRADINGS[i].key, value));
    _preview_palette_live();
}

void EffectDetail::_preview_palette_live() {
    tuning_.palette = staged_record();
    push_tuning();
}

void EffectDetail::_apply_palette() {
    const Json record = staged_record();
    const bool store = _palette_dirty;
    context_.bridge.change([&](Settings& settings) {
        if (store)
            settings.set_effect_palette(mode_id_, record);
        else
            settings.remove_effect_palette(mode_id_);
    });
    context_.app.refresh_live_overlays();
    context_.app.show_osd("Palette saved for " + name_for_messages());
}

void EffectDetail::_reset_palette() {
    context_.bridge.change([&](Settings& settings) { settings.remove_effect_palette(mode_id_); });
    context_.app.refresh_live_overlays();
    tuning_.palette.reset();
    push_tuning();
    for (std::size_t i = 0; i < PALETTE_COLORS.size(); ++i) {
        staged.colors[i] = PALETTE_COLORS[i].fallback;
        fill_swatch(static_cast<int>(i));
    }
    staged.saturation = 1.0;
    staged.hue_shift = 0.0;
    staged.brightness = 1.0;
    _palette_dirty = false;
    _palette_colors_dirty = false;
    for (std::size_t i = 0; i < GRADINGS.size(); ++i) {
        if (grading_sliders[i]) grading_sliders[i]->set(GRADINGS[i].fallback);
        if (grading_values[i])
            grading_values[i]->setText(grading_text(GRADINGS[i].key, GRADINGS[i].fallback));
    }
    context_.app.show_osd("Palette reset for " + name_for_messages());
}

void EffectDetail::_toggle_audio_editor() {
    QVBoxLayout* column = open_editor(audio_editor);
    if (column == nullptr) return;
    const Palette& pal = context_.look.palette;
    const EffectAudio audio = context_.bridge.settings().get_effect_audio(mode_id_);
    column->addWidget(make_label("Audio Reactive", pal[Role::text], 13, true));
    auto* react = bare_row();
    react->addWidget(make_label("React to system audio", pal[Role::text3], 11));
    react->addStretch(1);
    audio_switch = new GlossySwitch(audio.enabled, context_.look.accent_rgb);
    audio_switch->setAccessibleName("React to system audio");
    connect(audio_switch, &GlossySwitch::switched, this, &EffectDetail::_on_effect_audio_toggle);
    react->addWidget(audio_switch);
    column->addLayout(react);
    auto* strength = bare_row();
    strength->addWidget(make_label("Strength", pal[Role::text3], 11));
    strength->addStretch(1);
    strength_value = make_label(percent_text(audio.strength), pal[Role::text], 11, true);
    strength->addWidget(strength_value);
    column->addLayout(strength);
    const SliderColors slider_colors{context_.look.accent_rgb, pal[Role::switch_track_off],
                                     pal[Role::text3], pal[Role::content_bg]};
    strength_slider = new GlossySlider(0.0, 2.0, audio.strength, slider_colors, 320, 18);
    strength_slider->setAccessibleName("Strength");
    strength_slider->set_value_text(&EffectDetail::percent_text);
    strength_slider->set_enabled(audio.enabled);
    connect(strength_slider, &GlossySlider::moved, this, &EffectDetail::_on_effect_audio_strength);
    column->addWidget(strength_slider, 0, Qt::AlignLeft);
    reveal(audio_editor);
}

void EffectDetail::_on_effect_audio_toggle(bool enabled) {
    context_.bridge.change(
        [&](Settings& settings) { settings.set_effect_audio(mode_id_, enabled, std::nullopt); });
    if (strength_slider) strength_slider->set_enabled(enabled);
    _preview_audio_live();
    context_.app.refresh_live_overlays();
    std::string said = std::string("Audio Reactive ") + (enabled ? "enabled" : "disabled") + " for " +
                       name_for_messages();
    // Without a playback device nothing would move yet: say it waits for one.
    if (enabled && context_.app.audio_device_missing())
        said += " \u2013 no playback device could be opened; it will react once one plays";
    context_.app.show_osd(said);
}

void EffectDetail::_on_effect_audio_strength(double value) {
    context_.bridge.change(
        [&](Settings& settings) { settings.set_effect_audio(mode_id_, std::nullopt, value); });
    if (strength_value) strength_value->setText(percent_text(value));
    _preview_audio_live();
    context_.app.refresh_live_overlays();
}

void EffectDetail::_preview_audio_live() {
    const EffectAudio audio = context_.bridge.settings().get_effect_audio(mode_id_);
    tuning_.audio_react_strength = audio.enabled ? audio.strength : 0.0;
    push_tuning();
}

void EffectDetail::_toggle_speed_editor() {
    QVBoxLayout* column = open_editor(speed_editor);
    if (column == nullptr) return;
    const Palette& pal = context_.look.palette;
    const double speed = context_.bridge.settings().get_effect_speed(mode_id_);
    auto* heading = bare_row();
    heading->addWidget(make_label("Effect Speed", pal[Role::text], 13, true));
    heading->addStretch(1);
    speed_value = make_label(speed_text(speed), pal[Role::text], 11, true);
    heading->addWidget(speed_value);
    column->addLayout(heading);
    const SliderColors slider_colors{context_.look.accent_rgb, pal[Role::switch_track_off],
                                     pal[Role::text3], pal[Role::content_bg]};
    speed_slider = new GlossySlider(0.25, 3.0, speed, slider_colors, 320, 18);
    speed_slider->setAccessibleName("Effect Speed");
    speed_slider->set_value_text(&EffectDetail::speed_text);
    connect(speed_slider, &GlossySlider::moved, this, &EffectDetail::_on_effect_speed_change);
    column->addWidget(speed_slider, 0, Qt::AlignLeft);
    column->addWidget(make_label("How fast the effect animates -- 1.0x is normal.", pal[Role::text3], 10));
    reveal(speed_editor);
}

void EffectDetail::_on_effect_speed_change(double value) {
    context_.bridge.change([&](Settings& settings) { settings.set_effect_speed(mode_id_, value); });
    if (speed_value) speed_value->setText(speed_text(value));
    tuning_.speed = context_.bridge.settings().get_effect_speed(mode_id_);
    push_tuning();
    context_.app.refresh_live_overlays();
}

}  // namespace orbalune::ui
