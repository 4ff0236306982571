// The Create Own Shader page: the node canvas with its toolbar, the composer
// preview's place, "Save as Effect" and the parameter panel of the selected
// node. Every edit recompiles the graph into the preview scratch file.
#pragma once

#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <string>

#include "ui/graph_editor/add_node_menu.h"
#include "ui/graph_editor/composer_session.h"
#include "ui/graph_editor/graph_canvas.h"
#include "ui/graph_editor/graph_document.h"
#include "ui/pages/page.h"
#include "ui/preview/preview_surface.h"

class QBoxLayout;
class QScrollArea;
class QLabel;

namespace orbalune::ui {

class FlatButton;
class GlossyButton;

class CreateShaderPage : public Page {
    Q_OBJECT

public:
    static constexpr int PREVIEW_W = 480;
    static constexpr int PREVIEW_H = 270;
    static constexpr int PREVIEW_START_DELAY_MS = 80;

    explicit CreateShaderPage(PageContext context, QWidget* parent = nullptr);
    ~CreateShaderPage() override;

    void page_shown() override;
    void page_hidden() override;

    graph_editor::GraphDocument& document() { return doc_; }
    graph_editor::GraphCanvas* canvas() const { return canvas_; }
    QScrollArea* canvas_scroller() const { return scroller_; }
    // Scrolls the canvas so the graph starts near the view's top-left corner.
    void scroll_to_graph();
    QWidget* parameter_panel() const { return panel_; }
    QWidget* preview_placeholder() const { return placeholder_; }
    graph_editor::AddNodeMenu* add_menu() const { return menu_; }
    // The composer preview: made when the page is entered, dropped when
    // another page is shown; nothing otherwise.
    PreviewSurface* preview() const { return preview_; }

    void open_add_menu();
    void _composer_rebuild_params_ui();
    void _composer_recompile_and_preview();
    void _composer_start_preview();
    void _composer_stop_preview();
    void _composer_save_as_effect();

    GlossyButton* add_button = nullptr;
    GlossyButton* reset_button = nullptr;
    GlossyButton* save_button = nullptr;
    FlatButton* undo_button = nullptr;
    FlatButton* redo_button = nullptr;
    FlatButton* back_button = nullptr;

signals:
    // The user asked for another page of the window (back to "effects").
    void page_requested(const std::string& page_key);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void on_changed(unsigned refresh);
    // Undo and redo keep the keyboard focus in the page: on the control that
    // had it (or its successor in the rebuilt panel), else on the canvas.
    void undo();
    void redo();
    // Keeps the focus off a button that is about to be disabled.
    void update_history_buttons();

    // The application's graph when it keeps one, else the page's own.
    std::unique_ptr<graph_editor::ComposerSession> own_session_;
    graph_editor::ComposerSession& session_;
    graph_editor::GraphDocument& doc_;
    graph_editor::GraphCanvas* canvas_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    QWidget* placeholder_ = nullptr;
    QWidget* panel_host_ = nullptr;
    QBoxLayout* row_ = nullptr;
    QWidget* panel_ = nullptr;
    QPointer<graph_editor::AddNodeMenu> menu_;
    // Swatch buttons of the panel by colour parameter name.
    std::map<std::string, QWidget*> swatches_;
    QTimer start_timer_;
    QPointer<PreviewSurface> preview_;
};

}  // namespace orbalune::ui
