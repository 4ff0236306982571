#include "ui/kit/glossy_dropdown.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/kit/drawing.h"
#include "ui/kit/scroll_style.h"
#include "ui/theme/fonts.h"

namespace orbalune::ui {

// The rows, painted in one widget: hover and the current value's mark.
class DropdownRows : public QWidget {
public:
    explicit DropdownRows(DropdownList& list) : QWidget(&list), list_(list) {
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(static_cast<int>(list.values_.size()) * GlossyDropdown::ROW_PITCH);
    }
    int hovered = -1;

    int row_at(QPoint pos) const {
        const int index = pos.y() / GlossyDropdown::ROW_PITCH;
        if (pos.y() < 0 || index >= list_.values_.size()) return -1;
        return index;
    }
    QRect row_rect(int index) const {
        return QRect(6, index * GlossyDropdown::ROW_PITCH + 2, width() - 12, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Palette& palette = list_.palette_;
        for (int i = 0; i < list_.values_.size(); ++i) {
            const bool current = list_.values_[i] == list_.current_;
            const QRect r = row_rect(i);
            QColor fill = Qt::transparent;
            if (current)
                fill = palette[Role::card_active];
            else if (i == hovered || i == list_.highlighted_)
                fill = palette[Role::card_hover];
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(r, 8, 8);
            QFont font = ui_font(list_.font_px_, current);
            p.setFont(font);
            p.setPen(current ? palette[Role::accent] : palette[Role::text]);
            p.drawText(r.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, list_.values_[i]);
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const int index = row_at(event->position().toPoint());
        if (index != hovered) {
            hovered = index;
            update();
        }
    }
    void leaveEvent(QEvent*) override {
        hovered = -1;
        update();
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        const int index = row_at(event->position().toPoint());
        if (index >= 0) list_.owner_.pick(list_.values_[index]);
    }

private:
    DropdownList& list_;
};

DropdownList::DropdownList(GlossyDropdown& owner, const QStringList& values, const QString& current,
                           const Palette& palette, int font_px)
    : QWidget(owner.window(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                  Qt::WindowDoesNotAcceptFocus),
      owner_(owner),
      values_(values),
      current_(current),
      palette_(palette),
      font_px_(font_px) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    prepare_rounded_popup(this);
    setAccessibleName(owner.accessibleName() + " list");
    const int shown = std::min<int>(static_cast<int>(values.size()), GlossyDropdown::MAX_VISIBLE_ROWS);
    setFixedSize(owner.width(), shown * GlossyDropdown::ROW_PITCH + 14);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 7, 1, 6);
    rows_ = new DropdownRows(*this);
    if (values.size() > GlossyDropdown::MAX_VISIBLE_ROWS) {
        scroll_ = new QScrollArea(this);
        scroll_->setWidgetResizable(true);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setStyleSheet(scroll_style_sheet(palette, palette[Role::card]));
        scroll_->setWidget(rows_);
        layout->addWidget(scroll_);
    } else {
        layout->addWidget(rows_);
    }
    highlighted_ = static_cast<int>(values.indexOf(current));
}

void DropdownList::move_highlight(int delta) {
    if (values_.isEmpty()) return;
    highlighted_ = std::clamp(highlighted_ + delta, 0, static_cast<int>(values_.size()) - 1);
    if (scroll_ != nullptr)
        scroll_->ensureVisible(0, rows_->row_rect(highlighted_).center().y(), 0, 20);
    rows_->update();
}

QRect DropdownList::row_rect_on_screen(int index) const {
    const QRect r = rows_->row_rect(index);
    return QRect(rows_->mapToGlobal(r.topLeft()), r.size());
}

void DropdownList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette_[Role::card_border], 1));
    p.setBrush(palette_[Role::card]);
    const double radius = popup_radius(this, 12);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

GlossyDropdown::GlossyDropdown(const QStringList& values, const QString& value,
                               const Palette& palette, const QColor& accent_rgb, int width,
                               int height, int font_px, QWidget* parent)
    : QAbstractButton(parent),
      values_(values),
      value_(!value.isEmpty() ? value : (values.isEmpty() ? QString() : values.first())),
      palette_(palette),
      accent_rgb_(accent_rgb),
      font_px_(font_px) {
    setFixedSize(width, height);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setText(value_);
    // A press from an assistive tool arrives as a click: it opens the list.
    connect(this, &QAbstractButton::clicked, this, [this] { open_list(); });
}

GlossyDropdown::~GlossyDropdown() { close_list(); }

void GlossyDropdown::set(const QString& value) {
    value_ = value;
    setText(value);
    update();
}

void GlossyDropdown::set_enabled(bool enabled) {
    if (!enabled) close_list();
    setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void GlossyDropdown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_button(painter, size(), value_, font_px_, isEnabled() ? accent_rgb_ : palette_[Role::text3],
                 Qt::white, 1.0, true);
    if (keyboard_focus(this)) paint_pill_focus_ring(painter, QRectF(rect()));
}

QPoint GlossyDropdown::list_position(const QRect& owner, const QSize& list, const QRect& area) {
    constexpr int GAP = 4;
    const int below_top = owner.y() + owner.height() + GAP;
    const int above_top = owner.y() - GAP - list.height();
    const int room_below = area.y() + area.height() - below_top;
    const int room_above = owner.y() - GAP - area.y();
    int top = below_top;
    if (room_below < list.height() && (room_above >= list.height() || room_above > room_below))
        top = above_top;
    top = std::clamp(top, area.y(), std::max(area.y(), area.y() + area.height() - list.height()));
    const int left = std::clamp(owner.x(), area.x(), std::max(area.x(), area.x() + area.width() - list.width()));
    return {left, top};
}

void GlossyDropdown::open_list() {
    if (!isEnabled()) return;
    if (is_open()) {
        close_list();
        return;
    }
    list_ = new DropdownList(*this, values_, value_, palette_, font_px_);
    const QRect owner(mapToGlobal(QPoint(0, 0)), size());
    const QScreen* shown_on = screen();
    const QRect area = shown_on != nullptr ? shown_on->availableGeometry() : QRect();
    list_->move(area.isEmpty() ? owner.bottomLeft() + QPoint(0, 5) : list_position(owner, list_->size(), area));
    list_->show();
    list_->raise();
    QPointer<DropdownList> opened = list_;
    QTimer::singleShot(OUTSIDE_PRESS_DELAY_MS, this, [this, opened] {
        if (!opened.isNull() && opened == list_) watch_outside_presses();
    });
}

void GlossyDropdown::watch_outside_presses() {
    if (watching_) return;
    qApp->installEventFilter(this);
    watching_ = true;
}

void GlossyDropdown::close_list() {
    if (watching_) {
        qApp->removeEventFilter(this);
        watching_ = false;
    }
    if (!list_.isNull()) {
        list_->hide();
        list_->deleteLater();
    }
    list_ = nullptr;
}

void GlossyDropdown::pick(const QString& value) {
    value_ = value;
    setText(value);
    update();
    close_list();
    emit picked(value);
}

void GlossyDropdown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    open_list();
}

void GlossyDropdown::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void GlossyDropdown::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (is_open()) {
        if (key == Qt::Key_Escape) {
            close_list();
        } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
            list_->move_highlight(key == Qt::Key_Up ? -1 : 1);
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            const int index = list_->highlighted();
            if (index >= 0 && index < values_.size())
                pick(values_[index]);
            else
                close_list();
        } else if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            close_list();
            QAbstractButton::keyPressEvent(event);
        }
        return;
    }
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F4 ||
        (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        open_list();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void GlossyDropdown::hideEvent(QHideEvent* event) {
    close_list();
    QAbstractButton::hideEvent(event);
}

bool GlossyDropdown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && !list_.isNull()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only presses in the window that owns the drop-down count; a press
        // on the list itself is the list's.
        if (widget != nullptr && widget->window() == window()) {
            const auto* press = static_cast<QMouseEvent*>(event);
            const QRect list_rect = list_->frameGeometry();
            if (!list_rect.adjusted(0, 0, 1, 1).contains(press->globalPosition().toPoint())) {
                close_list();
                // A press on the trigger itself must not open the list again.
                if (widget == this) return true;
            }
        }
    }
    return QAbstractButton::eventFilter(watched, event);
}

}  // namespace orbalune::ui
