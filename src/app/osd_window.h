// The on-screen message: a small rounded notice without frame, always on
// top, centred near the bottom of the primary screen. It never takes the
// keyboard focus, so the game or program in front keeps its keys.
#pragma once

#include <QString>
#include <QWidget>

namespace orbalune {

class OsdWindow : public QWidget {
public:
    explicit OsdWindow(const QString& text);

    // Lays the window out and moves it to its place: centred, its bottom
    // edge 100 px above the bottom of the primary screen.
    void place();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace orbalune
