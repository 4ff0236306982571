// A live effect preview embedded in a page where its placeholder is (usage:
// preview_manager.h). It paints the latest picture of its manager, faded
// against the page background, and tells the manager whether it can be seen:
// hidden, scrolled out of view, on a hidden page or in a minimised window it
// costs nothing.
#pragma once

#include <QWidget>

#include "ui/preview/preview_manager.h"

namespace orbalune::ui {

class PreviewSurface : public QWidget {
    Q_OBJECT

public:
    explicit PreviewSurface(QSize size, QWidget* parent = nullptr);
    ~PreviewSurface() override;

    PreviewManager& manager() { return manager_; }

    // Whether the surface can be seen now (shown, in its window's visible
    // part, window not minimised).
    bool on_screen() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch_ancestors();
    void schedule_check();
    void check_visibility();

    PreviewManager manager_;
    bool check_pending_ = false;
};

}  // namespace orbalune::ui
