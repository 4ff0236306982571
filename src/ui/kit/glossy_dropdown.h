// The drop-down: a pill trigger with a chevron that opens its own list window
// below it (six rows visible, more scroll). A row press picks; a press on the
// trigger again, Escape, or a press elsewhere in the same window closes it.
// From the keyboard: Space/Enter/Alt+Down open, Up/Down move, Enter picks.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QStringList>

#include "ui/theme/palette.h"

class QScrollArea;

namespace orbalune::ui {

class DropdownList;
class DropdownRows;

class GlossyDropdown : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int MAX_VISIBLE_ROWS = 6;
    static constexpr int ROW_PITCH = 34;
    // Presses in the first moments after opening do not count as outside.
    static constexpr int OUTSIDE_PRESS_DELAY_MS = 120;
    // Where a list of `list` size opens for a drop-down at `owner` (both in
    // screen coordinates) inside the work area `area`: 4 px below it, or 4 px
    // above when there is no room below but room above; otherwise on the side
    // with more room, moved inside the area.
    static QPoint list_position(const QRect& owner, const QSize& list, const QRect& area);

    GlossyDropdown(const QStringList& values, const QString& value, const Palette& palette,
                   const QColor& accent_rgb, int width = 140, int height = 30, int font_px = 11,
                   QWidget* parent = nullptr);
    ~GlossyDropdown() override;

    QString get() const { return value_; }
    // Shows `value` without emitting `picked`.
    void set(const QString& value);
    void set_enabled(bool enabled);
    const QStringList& values() const { return values_; }
    bool is_open() const { return !list_.isNull(); }
    DropdownList* list_window() const { return list_; }
    void open_list();
    void close_list();
    void pick(const QString& value);

signals:
    void picked(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch_outside_presses();

    QStringList values_;
    QString value_;
    Palette palette_;
    QColor accent_rgb_;
    int font_px_;
    QPointer<DropdownList> list_;
    bool watching_ = false;
};

// The open list: one row per value, the current one marked.
class DropdownList : public QWidget {
    Q_OBJECT

public:
    DropdownList(GlossyDropdown& owner, const QStringList& values, const QString& current,
                 const Palette& palette, int font_px);
    int highlighted() const { return highlighted_; }
    void move_highlight(int delta);
    // The screen rectangle of a row, for tests and pointer scripts.
    QRect row_rect_on_screen(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class DropdownRows;
    GlossyDropdown& owner_;
    QStringList values_;
    QString current_;
    Palette palette_;
    int font_px_;
    int highlighted_ = -1;
    DropdownRows* rows_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};

}  // namespace orbalune::ui
