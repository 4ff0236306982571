// The hover preview: a small frameless, topmost popup beside a button that
// takes no focus and has no taskbar entry; it fades with its window opacity.
// Usage: preview_manager.h.
#pragma once

#include <QRect>
#include <QWidget>

#include <optional>
#include <string>

#include "ui/preview/preview_manager.h"

namespace orbalune::ui {

inline constexpr int HOVER_PREVIEW_WIDTH = 220;
inline constexpr int HOVER_PREVIEW_HEIGHT = 130;

// Where the popup goes for a button at `button` (global coordinates) on a
// screen with geometry `screen`: right of the button (x = right edge + 10),
// its bottom level with the button's and no higher than the screen's top;
// left of it (x = button x - 230) when it would cross the screen's right edge.
QPoint hover_preview_position(const QRect& button, const QRect& screen);

class HoverPreview : public QWidget {
    Q_OBJECT

public:
    HoverPreview();
    ~HoverPreview() override;

    // Places the popup beside `button` and shows `mode` untuned, at speed 1,
    // without audio; `colour` for static_color.
    void show_beside(const QWidget* button, const std::string& mode,
                     std::optional<QColor> colour = std::nullopt);
    // Fades out and hides the popup.
    void hide_preview();

    PreviewManager& manager() { return manager_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void on_frame();

    PreviewManager manager_;
    QPoint target_;
};

}  // namespace orbalune::ui
