#include "ui/settings_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

#include "platform/desktop.h"
#include "platform/taskbar.h"
#include "ui/kit/flat_button.h"
#include "ui/screens.h"
#include "ui/pages/about_page.h"
#include "ui/pages/create_shader/create_shader_page.h"
#include "ui/pages/dashboard_page.h"
#include "ui/pages/effects/effects_page.h"
#include "ui/pages/performance_page.h"
#include "ui/pages/schedule_page.h"
#include "ui/pages/settings_page.h"
#include "ui/pages/system_widget_page.h"
#include "ui/sidebar.h"
#include "ui/title_bar.h"

namespace orbalune::ui {

SettingsWindow::SettingsWindow(SettingsBridge& bridge, Dialogs& dialogs, AppActions& app,
                               int generation, std::function<int()> current_generation,
                               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      bridge_(bridge),
      dialogs_(dialogs),
      app_(app),
      look_(Look::from_settings(bridge.settings().ui_mode(), bridge.settings().theme())),
      generation_(generation),
      current_generation_(std::move(current_generation)) {
    setWindowTitle("Orbalune");
    setObjectName("settings_window");
    setAccessibleName("Orbalune");
    resize(WIDTH, HEIGHT);
    setMinimumSize(MIN_W, MIN_H);

    auto* outer = new QVBoxLayout(this);
    // A 1-pixel `border` frame around everything.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    title_bar_ = new TitleBar(look_, this);
    title_bar_->can_move = [this] { return !maximized_ && resize_zone_.empty(); };
    outer->addWidget(title_bar_);
    auto* body = new QHBoxLayout();
    body->setSpacing(0);
    sidebar_ = new Sidebar(look_, this);
    body->addWidget(sidebar_);
    stack_ = new QStackedWidget(this);
    body->addWidget(stack_, 1);
    outer->addLayout(body, 1);

    connect(title_bar_, &TitleBar::mode_clicked, this, &SettingsWindow::_toggle_ui_mode);
    connect(title_bar_, &TitleBar::minimize_clicked, this, [this] { app_.minimize(); });
    connect(title_bar_, &TitleBar::close_clicked, this, [this] { app_.minimize(); });
    connect(title_bar_, &TitleBar::maximize_clicked, this, &SettingsWindow::_toggle_maximize);
    connect(sidebar_, &Sidebar::page_chosen, this, &SettingsWindow::_switch_page);
    connect(sidebar_, &Sidebar::minimize_clicked, this, [this] { app_.minimize(); });

    build_pages();
    _switch_page("dashboard");

    // Edge zones are watched on the native window, before any child sees
    // the pointer.
    winId();
    if (QWindow* native = windowHandle()) native->installEventFilter(this);
    install_native_frame(winId());

    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &SettingsWindow::screen_removed);
    // Moved onto another monitor: the minimum follows its work area.
    if (QWindow* native = windowHandle())
        connect(native, &QWindow::screenChanged, this, [this] { fit_minimum_to_screen(); });

    // The pulse runs now and then every 1200 ms, for this build only.
    connect(&pulse_timer_, &QTimer::timeout, this, &SettingsWindow::pulse);
    pulse_timer_.start(PULSE_MS);
    QTimer::singleShot(0, this, &SettingsWindow::pulse);
}

SettingsWindow::~SettingsWindow() {
    // The hooks reach into this object: gone before the native window is.
    if (native_frame_ && internalWinId() != 0)
        platform::remove_native_frame(static_cast<std::uintptr_t>(internalWinId()));
    set_zone_cursor("");
}

void SettingsWindow::build_pages() {
    const PageContext context{look_, bridge_, dialogs_, app_};
    auto add = [this](Page* page) {
        pages_[page->key()] = page;
        stack_->addWidget(page);
    };
    // Built in the navigation order.
    std::vector<QRect> monitors;
    for (const auto& monitor : platform::make_desktop()->monitors())
        monitors.emplace_back(monitor.rect.x, monitor.rect.y, monitor.rect.width,
                              monitor.rect.height);
    const int monitor_count = static_cast<int>(monitors.size());
    add(new DashboardPage(context, std::move(monitors)));
    auto* effects = new EffectsPage(context);
    connect(effects, &EffectsPage::page_requested, this,
            [this](const std::string& key) { _switch_page(key); });
    add(effects);
    auto* composer = new CreateShaderPage(context);
    connect(composer, &CreateShaderPage::page_requested, this,
            [this](const std::string& key) { _switch_page(key); });
    add(composer);
    add(new SchedulePage(context));
    add(new PerformancePage(context));
    add(new SystemWidgetPage(context, monitor_count));
    add(new SettingsPage(context));
    add(new AboutPage(context));
}

Page* SettingsWindow::page(const std::string& key) const {
    const auto it = pages_.find(key);
    return it == pages_.end() ? nullptr : it->second;
}

void SettingsWindow::_switch_page(const std::string& page_key) {
    Page* next = page(page_key);
    if (next == nullptr) return;
    Page* shown = page(current_page_);
    if (shown != nullptr && shown != next) shown->page_hidden();
    stack_->setCurrentWidget(next);
    if (shown != next) next->page_shown();
    // The composer has no entry of its own: it is opened from Effects, which
    // stays marked while it is shown.
    sidebar_->mark_current(page_key == "create_shader" ? "effects" : page_key);
    current_page_ = page_key;
}

void SettingsWindow::_toggle_ui_mode() {
    app_.toggle_ui_mode(current_page_.empty() ? "dashboard" : current_page_);
}

void SettingsWindow::centre() {
    const QRect area = primary_work_area();
    setMinimumSize(minimum_in(area));
    setGeometry(placement_in(area));
}

QSize SettingsWindow::minimum_in(const QRect& area) {
    if (area.isEmpty()) return {MIN_W, MIN_H};
    return {std::min(MIN_W, area.width()), std::min(MIN_H, area.height())};
}

void SettingsWindow::fit_minimum_to_screen() {
    if (maximized_) return;
    const QSize minimum = minimum_in(maximized_area(frameGeometry().center()));
    if (minimum != minimumSize()) setMinimumSize(minimum);
}

QRect SettingsWindow::placement_in(const QRect& area, QSize size) {
    // The full size where it fits; on a smaller work area as much of it as
    // fits, never below the area's minimum, which is never above the area:
    // centred, inside the work area.
    const QSize minimum = minimum_in(area);
    const int width = std::max(minimum.width(), std::min(size.width(), area.width()));
    const int height = std::max(minimum.height(), std::min(size.height(), area.height()));
    const int x = std::max(area.x(), area.x() + (area.width() - width) / 2);
    const int y = std::max(area.y(), area.y() + (area.height() - height) / 2);
    return {x, y, width, height};
}

QRect SettingsWindow::maximized_area(QPoint centre) {
    // The first monitor, in enumeration order, whose rectangle holds the
    // point (left and top edges inclusive, right and bottom exclusive), else
    // the first monitor; its work area, so the taskbar stays uncovered.
    // Both in the toolkit's logical pixels.
    const auto places = screen_places();
    for (const auto& place : places)
        if (place.geometry.contains(centre)) return place.work_area;
    if (!places.empty()) return places.front().work_area;
    return primary_work_area();
}

void SettingsWindow::_toggle_maximize() {
    // The system's maximise, which it also offers by Win+Up, the caption's
    // double click and snapping; the state comes back through changeEvent.
    if (native_frame_) {
        if (isMaximized())
            showNormal();
        else
            showMaximized();
        return;
    }
    // Maximised by the window manager: it restores the size it kept.
    if (wm_maximized_) {
        showNormal();
        return;
    }
    if (own_maximized_) {
        setGeometry(saved_geometry_);
        set_maximized_flags(false, false);
        return;
    }
    saved_geometry_ = geometry();
    setGeometry(maximized_area(frameGeometry().center()));
    set_maximized_flags(true, false);
}

void SettingsWindow::set_maximized_flags(bool own, bool wm) {
    own_maximized_ = own;
    wm_maximized_ = wm;
    maximized_ = own || wm;
    title_bar_->set_maximized(maximized_);
}

void SettingsWindow::screen_removed(QScreen* gone) {
    const bool on_it = (windowHandle() != nullptr && windowHandle()->screen() == gone) ||
                       gone->geometry().contains(frameGeometry().center());
    if (!on_it) return;
    // Once the toolkit has let go of the screen: onto the primary monitor's
    // work area, maximised there when it was, and the size to restore to
    // brought along so that restoring does not leave it off screen.
    QTimer::singleShot(0, this, [this] {
        const QRect area = primary_work_area();
        setMinimumSize(minimum_in(area));
        if (native_frame_ && maximized_) {
            showNormal();
            setGeometry(placement_in(area, size()));
            showMaximized();
        } else if (wm_maximized_) {
            // The window manager moves what it maximised itself.
        } else if (own_maximized_) {
            saved_geometry_ = placement_in(area, saved_geometry_.size());
            setGeometry(area);
        } else {
            setGeometry(placement_in(area, size()));
        }
    });
}

void SettingsWindow::pulse() {
    if (current_generation_ && current_generation_() != generation_) {
        pulse_timer_.stop();
        return;
    }
    ++pulse_ticks_;
    for (auto& [key, page] : pages_) page->pulse();
}

std::string SettingsWindow::resize_zone(QPoint pos, QSize size) {
    std::string zone;
    if (pos.y() <= RESIZE_MARGIN)
        zone += "n";
    else if (pos.y() >= size.height() - RESIZE_MARGIN)
        zone += "s";
    if (pos.x() <= RESIZE_MARGIN)
        zone += "w";
    else if (pos.x() >= size.width() - RESIZE_MARGIN)
        zone += "e";
    return zone;
}

QRect SettingsWindow::resized(const std::string& zone, QRect start, QPoint delta, QSize minimum) {
    const int min_w = minimum.width();
    const int min_h = minimum.height();
    QRect r = start;
    if (zone.find('e') != std::string::npos) r.setWidth(std::max(min_w, start.width() + delta.x()));
    if (zone.find('s') != std::string::npos)
        r.setHeight(std::max(min_h, start.height() + delta.y()));
    if (zone.find('w') != std::string::npos) {
        const int width = std::max(min_w, start.width() - delta.x());
        r.setX(start.x() + (start.width() - width));
        r.setWidth(width);
    }
    if (zone.find('n') != std::string::npos) {
        const int height = std::max(min_h, start.height() - delta.y());
        r.setY(start.y() + (start.height() - height));
        r.setHeight(height);
    }
    return r;
}

Qt::Edges SettingsWindow::zone_edges(const std::string& zone) {
    Qt::Edges edges;
    if (zone.find('n') != std::string::npos) edges |= Qt::TopEdge;
    if (zone.find('s') != std::string::npos) edges |= Qt::BottomEdge;
    if (zone.find('w') != std::string::npos) edges |= Qt::LeftEdge;
    if (zone.find('e') != std::string::npos) edges |= Qt::RightEdge;
    return edges;
}

void SettingsWindow::set_zone_cursor(const std::string& zone) {
    if (zone == cursor_zone_) return;
    if (!cursor_zone_.empty()) QGuiApplication::restoreOverrideCursor();
    cursor_zone_ = zone;
    if (zone.empty()) return;
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (zone == "n" || zone == "s")
        shape = Qt::SizeVerCursor;
    else if (zone == "w" || zone == "e")
        shape = Qt::SizeHorCursor;
    else if (zone == "nw" || zone == "se")
        shape = Qt::SizeFDiagCursor;
    else
        shape = Qt::SizeBDiagCursor;
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

platform::FrameHit SettingsWindow::frame_hit(QPoint pos) const {
    using platform::FrameHit;
    if (!maximized_) {
        static const std::map<std::string, FrameHit> zones = {
            {"n", FrameHit::top},       {"s", FrameHit::bottom},      {"w", FrameHit::left},
            {"e", FrameHit::right},     {"nw", FrameHit::top_left},   {"ne", FrameHit::top_right},
            {"sw", FrameHit::bottom_left}, {"se", FrameHit::bottom_right}};
        const auto zone = zones.find(resize_zone(pos, size()));
        if (zone != zones.end()) return zone->second;
    }
    const auto covers = [this, pos](const QWidget* widget) {
        return widget != nullptr && !widget->isHidden() &&
               QRect(widget->mapTo(this, QPoint(0, 0)), widget->size()).contains(pos);
    };
    if (!covers(title_bar_) || pos.y() >= title_bar_->mapTo(this, QPoint(0, 0)).y() + TitleBar::HEIGHT)
        return FrameHit::client;
    if (covers(title_bar_->maximize_button)) return FrameHit::maximize_button;
    for (const QWidget* button : {static_cast<QWidget*>(title_bar_->mode_button),
                                  static_cast<QWidget*>(title_bar_->minimize_button),
                                  static_cast<QWidget*>(title_bar_->close_button)})
        if (covers(button)) return FrameHit::client;
    return FrameHit::caption;
}

void SettingsWindow::install_native_frame(WId native) {
    platform::NativeFrameHooks hooks;
    // The system asks in physical pixels of the client area.
    hooks.hit_test = [this](int x, int y) {
        const qreal ratio = devicePixelRatioF();
        return frame_hit(QPoint(static_cast<int>(x / ratio), static_cast<int>(y / ratio)));
    };
    // From inside the system's message handling: acted on from the event loop.
    hooks.maximize_clicked = [this] {
        QMetaObject::invokeMethod(this, [this] { _toggle_maximize(); }, Qt::QueuedConnection);
    };
    hooks.maximize_hovered = [this](bool hovered) {
        title_bar_->maximize_button->setAttribute(Qt::WA_UnderMouse, hovered);
        title_bar_->maximize_button->update();
    };
    native_frame_ = platform::install_native_frame(static_cast<std::uintptr_t>(native), std::move(hooks));
}

bool SettingsWindow::event(QEvent* event) {
    // A native window made anew (the toolkit does so when some window flags
    // change) gets the system's frame again.
    if (event->type() == QEvent::WinIdChange && native_frame_ && internalWinId() != 0)
        install_native_frame(internalWinId());
    return QWidget::event(event);
}

void SettingsWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        if (native_frame_) {
            // Maximised or restored by the system (its frame, Win+arrows, snapping).
            if (maximized_ != isMaximized()) {
                maximized_ = isMaximized();
                title_bar_->set_maximized(maximized_);
            }
        } else if (wm_maximized_ != isMaximized()) {
            // The window manager maximised or restored it on its own (or as
            // asked by the maximise button).
            set_maximized_flags(own_maximized_, isMaximized());
        }
    }
    QWidget::changeEvent(event);
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    // With the system's frame the edge zones are its own (not client area).
    if (watched != windowHandle() || native_frame_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            // The release can go to a window manager that did the resize.
            if (!resize_zone_.empty() && !(move->buttons() & Qt::LeftButton)) resize_zone_.clear();
            if (!resize_zone_.empty()) {
                const QPoint delta = move->globalPosition().toPoint() - press_pointer_;
                setGeometry(resized(resize_zone_, press_geometry_, delta, minimumSize()));
                return true;
            }
            if (!maximized_ && !(move->buttons() & Qt::LeftButton))
                set_zone_cursor(resize_zone(move->position().toPoint(), size()));
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            // A resize still recorded at a new press is one whose release
            // the window manager kept (it held the pointer to the end): over.
            // Left standing, it would swallow this press's release, and the
            // control under the pointer would never see its click.
            resize_zone_.clear();
            if (press->button() != Qt::LeftButton || maximized_) break;
            const std::string zone = resize_zone(press->position().toPoint(), size());
            if (zone.empty()) break;
            resize_zone_ = zone;
            press_pointer_ = press->globalPosition().toPoint();
            press_geometry_ = geometry();
            // The window manager is asked to resize it (Windows: with its
            // snapping and per-monitor scaling; X11: _NET_WM_MOVERESIZE),
            // holding the minimum size the window declares. One that took
            // over holds the pointer, so no motion arrives here; for one
            // that ignored the request the motions above resize it.
            windowHandle()->startSystemResize(zone_edges(zone));
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!resize_zone_.empty()) {
                resize_zone_.clear();
                return true;
            }
            break;
        case QEvent::Leave:
            if (resize_zone_.empty()) set_zone_cursor("");
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), look_[Role::border]);
    p.fillRect(rect().adjusted(1, 1, -1, -1), look_[Role::content_bg]);
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    // The window is hidden, never closed, by the system's close request too.
    event->ignore();
    app_.minimize();
}

}  // namespace orbalune::ui
