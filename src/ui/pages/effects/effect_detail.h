// The detail window of one effect: a frameless, always-on-top window over the
// settings window with the effect's live preview, "Use This Effect", and the
// three tuning editors (palette, audio reaction, speed) that act on the
// preview as the user edits. The picture mode's window shows the picture as
// it is fitted, its chooser and the fit instead. The preview stays in view
// above the scrolling buttons and editors; the window is as tall as they are.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>
#include <string>

#include "config/settings.h"
#include "ui/pages/page.h"

class QScrollArea;

namespace orbalune::ui {

class FlatButton;
class GlossyButton;
class GlossyDropdown;
class PreviewSurface;
class GlossySlider;
class GlossySwitch;

// What the live preview draws the effect with; the editors change it and
// the preview reads it at its next frame.
struct PreviewTuning {
    std::optional<Json> palette;  // a palette record, or the effect's own colours
    double audio_react_strength = 0.0;
    double speed = 1.0;
};

// A palette being edited: four colours and the grading values.
struct StagedPalette {
    std::array<QString, 4> colors;
    double saturation = 1.0;
    double hue_shift = 0.0;
    double brightness = 1.0;
};

class EffectDetail : public QWidget {
    Q_OBJECT

public:
    static constexpr int WIDTH = 560;
    static constexpr int HEIGHT = 630;  // the tallest it grows
    static constexpr int PREVIEW_W = 480;
    static constexpr int PREVIEW_H = 270;
    static constexpr int PREVIEW_DELAY_MS = 80;

    // Palette keys, labels and defaults, in swatch order.
    struct PaletteColor {
        const char* key;
        const char* label;
        const char* fallback;
    };
    static constexpr std::array<PaletteColor, 4> PALETTE_COLORS = {{{"color1", "Shadow", "#1a1a2e"},
                                                                    {"color2", "Mid", "#6366f1"},
                                                                    {"color3", "Highlight", "#22d3ee"},
                                                                    {"color4", "Accent", "#f472b6"}}};
    struct Grading {
        const char* key;
        const char* label;
        double from;
        double to;
        double fallback;
    };
    static constexpr std::array<Grading, 3> GRADINGS = {{{"saturation", "Saturation", 0.0, 2.0, 1.0},
                                                         {"hue_shift", "Hue Shift", -0.5, 0.5, 0.0},
                                                         {"brightness", "Brightness", 0.3, 2.0, 1.0}}};

    // Value texts: "1.00", "+0.00"/"-0.25", "100%", "1.00x".
    static QString grading_text(const std::string& key, double value);
    static QString percent_text(double strength);
    static QString speed_text(double speed);

    // `owner` is the page: the window lives as long as it and is centred over
    // the owner's top-level window.
    EffectDetail(PageContext context, std::string mode_id, const QString& name, QWidget* owner);
    ~EffectDetail() override;

    const std::string& mode_id() const { return mode_id_; }
    QWidget* preview_placeholder() const { return placeholder_; }
    // The live preview over the placeholder.
    PreviewSurface* preview() const { return preview_; }
    QScrollArea* scroll_area() const { return scroll_; }

    // The detail preview starts a moment after opening.
    void _start_preview();
    bool preview_started() const { return preview_started_; }
    // Ends the preview at once (before the window goes).
    void stop_preview();

    void _toggle_palette_editor();
    void _pick_palette_color(int index);
    void _on_palette_grading_change(int index, double value);
    void _preview_palette_live();
    void _apply_palette();
    void _reset_palette();

    void _toggle_audio_editor();
    void _on_effect_audio_toggle(bool enabled);
    void _on_effect_audio_strength(double value);
    void _preview_audio_live();

    void _toggle_speed_editor();
    void _on_effect_speed_change(double value);

    // The picture mode's detail (custom_image): the picture as the overlay
    // places it, the picture's path, why it cannot be shown.
    void refresh_picture();
    void show_image_problem(const QString& text);
    const QImage& picture() const { return picture_; }

    // The window's controls, for the page and its tests. The tuning buttons
    // exist for effects, the picture's for the picture mode.
    FlatButton* close_button = nullptr;
    GlossyButton* use_button = nullptr;
    GlossyButton* colors_button = nullptr;
    GlossyButton* audio_button = nullptr;
    GlossyButton* speed_button = nullptr;
    GlossyButton* choose_image_button = nullptr;
    GlossyDropdown* fit_dropdown = nullptr;
    QLabel* image_path_label = nullptr;
    QLabel* image_problem_label = nullptr;
    QWidget* palette_editor = nullptr;
    QWidget* audio_editor = nullptr;
    QWidget* speed_editor = nullptr;

    // Palette editor state.
    StagedPalette staged;
    bool _palette_dirty = false;
    bool _palette_colors_dirty = false;
    std::array<FlatButton*, 4> swatches{};
    std::array<GlossySlider*, 3> grading_sliders{};
    std::array<QLabel*, 3> grading_values{};
    // Audio and speed editors.
    GlossySwitch* audio_switch = nullptr;
    GlossySlider* strength_slider = nullptr;
    QLabel* strength_value = nullptr;
    GlossySlider* speed_slider = nullptr;
    QLabel* speed_value = nullptr;

    // What the live preview shows.
    const PreviewTuning& tuning() const { return tuning_; }

signals:
    void use_requested(const std::string& mode_id);
    void close_requested();
    // "Choose Image": the page asks for the picture and checks it.
    void image_choose_requested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Hides `editor` when it is shown and gives nothing; otherwise hides the
    // other editors and gives a fresh, empty content column for `editor`.
    QVBoxLayout* open_editor(QWidget* editor);
    // Shows a built editor at the bottom of the scrolling area.
    void reveal(QWidget* editor);
    // As tall as the head and the open part of the scrolling area, within
    // the screen's work area.
    void fit_to_content();
    Json staged_record() const;
    void push_tuning();
    std::string name_for_messages() const;
    void fill_swatch(int index);

    PageContext context_;
    std::string mode_id_;
    QString name_;
    QWidget* head_ = nullptr;
    QWidget* inner_ = nullptr;
    QWidget* placeholder_ = nullptr;
    QImage picture_;
    PreviewSurface* preview_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PreviewTuning tuning_;
    bool preview_started_ = false;
};

}  // namespace orbalune::ui
