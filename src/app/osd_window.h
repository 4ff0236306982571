// The on-screen message: a small rounded notice without frame, always on
// top, centred near the bottom of a monitor's work area, its text
// wrapped to stay inside it. It never takes the keyboard focus, so the game
// or program in front keeps its keys.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace orbalune {

class OsdWindow : public QWidget {
public:
    explicit OsdWindow(const QString& text);

    // Lays the window out and moves it to its place: centred in `area` (a
    // work area in logical pixels), its bottom edge 100 px above the work
    // area's bottom, no wider than the work area less a side gap (longer
    // texts wrap).
    void place(const QRect& area);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* label_ = nullptr;
};

}  // namespace orbalune
