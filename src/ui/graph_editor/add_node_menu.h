// The add menu: a borderless always-on-top window of 380×560 listing every
// node type by category. It stays open until an entry is chosen or it is
// closed; the Output entry is left out while the graph has an output node.
#pragma once

#include <QWidget>

#include <string>

#include "ui/theme/palette.h"

namespace orbalune::ui::graph_editor {

class AddNodeMenu : public QWidget {
    Q_OBJECT

public:
    static constexpr int WIDTH = 380;
    static constexpr int HEIGHT = 560;

    AddNodeMenu(const Look& look, bool has_output, QWidget* parent = nullptr);

signals:
    void chosen(const std::string& type_id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Look look_;
};

}  // namespace orbalune::ui::graph_editor
