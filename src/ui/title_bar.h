// The window's title bar: logo, title, version badge, the light/dark button
// and the minimise, maximise and close buttons. Dragging it moves the window
// (through the window manager where it can); a double click maximises or
// restores.
#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>

#include "ui/theme/palette.h"

namespace orbalune::ui {

class FlatButton;

class TitleBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int HEIGHT = 44;

    explicit TitleBar(const Look& look, QWidget* parent = nullptr);

    FlatButton* mode_button = nullptr;
    FlatButton* minimize_button = nullptr;
    FlatButton* maximize_button = nullptr;
    FlatButton* close_button = nullptr;
    // Shows ▣ while maximised, □ otherwise.
    void set_maximized(bool maximized);

    // Asked before a drag moves the window: no move while maximised.
    std::function<bool()> can_move;

signals:
    void mode_clicked();
    void minimize_clicked();
    void maximize_clicked();
    void close_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor fill_;
    QColor line_;
    QPoint drag_offset_;
    bool dragging_ = false;
    bool system_move_asked_ = false;
};

}  // namespace orbalune::ui
