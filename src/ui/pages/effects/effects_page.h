// The Effects page: the plain modes ("BASICS"), the gallery of built-in
// effects filtered by category chips, the user's own effects with the import
// button, and the picture card of the image mode. A gallery card opens the
// effect's detail window; choosing an effect sets `mode`.
#pragma once

#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/pages/page.h"

namespace orbalune::ui {

class EffectCard;
class EffectDetail;
class FlatButton;
class GlossyButton;
class GlossyDropdown;
class HoverPreview;
class ModeButton;
class Picture;
class StaticColorPicker;

class EffectsPage : public Page {
    Q_OBJECT

public:
    static constexpr int HOVER_DELAY_MS = 400;

    explicit EffectsPage(PageContext context, QWidget* parent = nullptr);
    ~EffectsPage() override;

    // The gallery's items for a category chip, in gallery order.
    static std::vector<std::string> gallery_ids(const QString& category);
    // The fit choice's label for a stored value ("fill" -> "Fill").
    static QString fit_label(std::string_view value);

    void _select_mode(const std::string& mode);
    void _on_category_chip_click(const QString& category);
    void _rebuild_effects_grid();
    void _open_effect_detail(const std::string& mode_id, const QString& name);
    void _close_effect_detail();
    void _use_effect_from_detail(const std::string& mode_id);
    void _open_static_color_picker();
    void _close_static_color_picker();
    void _refresh_static_color_swatch();
    void _pick_image();
    void _clear_image();
    void _update_image_preview();
    void _on_image_fit_change(const QString& label);
    void _import_shader();
    void _delete_shader(const std::string& file_name);
    void _rebuild_custom_shaders();

    // The category shown (kept across page builds for the application's run).
    static QString current_category();

    EffectDetail* detail() const;
    StaticColorPicker* picker() const;
    // The hover popup, once a pointer has rested on a plain-mode button.
    HoverPreview* hover_preview() const { return hover_.get(); }

    std::map<std::string, ModeButton*> mode_buttons;
    std::vector<FlatButton*> chips;
    std::vector<EffectCard*> cards;  // in grid order
    QWidget* custom_list = nullptr;
    FlatButton* import_button = nullptr;
    FlatButton* create_shader_button = nullptr;
    QWidget* image_card = nullptr;
    Picture* image_preview = nullptr;
    FlatButton* image_clear_button = nullptr;
    QLabel* image_path_label = nullptr;
    QLabel* image_problem_label = nullptr;  // why a picture is refused or cannot be shown
    GlossyButton* choose_image_button = nullptr;
    GlossyDropdown* fit_dropdown = nullptr;

signals:
    // The user asked for another page of the window ("create_shader").
    void page_requested(const std::string& page_key);

public:
    // Leaving the page drops the places kept for deleted rows.
    void page_hidden() override;
    // Showing the page checks the user effects' files again.
    void page_shown() override;
    // Compiles every listed user effect whose file changed since it was
    // last compiled; rebuilds the list when what a row says changes.
    void recheck_custom_shaders();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void restyle_chips();
    void restyle_mode_buttons();
    void show_image_card(bool shown);
    void restyle_custom_rows();
    void follow(const QString& key);
    void hover_enter(ModeButton* button);
    void hover_leave();
    void show_hover_preview(ModeButton* button);

    QGridLayout* grid_ = nullptr;
    QWidget* grid_holder_ = nullptr;
    QVBoxLayout* custom_rows_ = nullptr;
    std::vector<std::pair<std::string, QWidget*>> active_badges_;  // effect id, its row's badge
    // Rows deleted while the page shows: a slim "Deleted" line keeps each
    // one's place so that the rows below do not slide under the pointer
    // (onto the next ✕). Dropped when the page is left or a row is added.
    struct DeletedRow {
        int slot;  // position among the list's lines
        QString name;
        int height;
    };
    std::vector<DeletedRow> deleted_rows_;  // in slot order
    int shown_rows_ = 0;  // user effects listed at the last build
    // Why each listed user effect's file does not compile, as its row shows
    // it, by file name.
    std::map<std::string, std::optional<std::string>> shown_problems_;
    // Why a user effect cannot be used ("does not compile: line 5: ...", or
    // its file is missing), or nothing. Compiles a file of the user shader
    // folder unless it is unchanged since it was last compiled (by any page,
    // for the application's life).
    std::optional<std::string> compile_problem(const std::string& file_name);
    // The shader folder and the listed files: an edit re-checks them.
    QFileSystemWatcher shader_watcher_;
    QTimer recheck_timer_;
    std::string shown_mode_;
    QPointer<EffectDetail> detail_;
    QPointer<StaticColorPicker> picker_;
    QImage image_thumb_;
    QTimer hover_timer_;
    std::string hovered_id_;
    QPointer<ModeButton> hovered_button_;
    std::unique_ptr<HoverPreview> hover_;
    bool watching_window_ = false;
};

}  // namespace orbalune::ui
