// The composer's graph as the application keeps it: the document with its
// undo history and the canvas's pan. It outlives every settings window, so a
// rebuild (light/dark) hands the same graph, selection, history and view to
// the new window's composer page.
#pragma once

#include <QPoint>

#include <optional>

#include "ui/graph_editor/graph_document.h"

namespace orbalune::ui::graph_editor {

struct ComposerSession {
    GraphDocument document;
    // The canvas's scroll position when the last page showing it went away.
    std::optional<QPoint> scroll;
};

}  // namespace orbalune::ui::graph_editor
