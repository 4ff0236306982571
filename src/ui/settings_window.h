// The settings window: a frameless window with its own title bar, the
// sidebar and one page at a time. It moves by its title bar and resizes from
// 8-pixel edge zones through the window manager, maximises onto the work area
// of the monitor holding its centre, and is hidden (never closed) by its
// close and minimise buttons. Where the system can take over the frame
// (Windows), it does: the window answers its hit tests from the same zones
// and title bar, and maximising is the system's (snapping included).
#pragma once

#include <QPointer>
#include <QRect>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>

class QScreen;

#include <map>
#include <string>

#include "platform/native_frame.h"
#include "ui/app_actions.h"
#include "ui/dialogs.h"
#include "ui/pages/page.h"
#include "ui/settings_bridge.h"
#include "ui/theme/palette.h"

namespace orbalune::ui {

class Sidebar;
class TitleBar;

class SettingsWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WIDTH = 1180;
    static constexpr int HEIGHT = 760;
    static constexpr int MIN_W = 900;
    static constexpr int MIN_H = 600;
    static constexpr int RESIZE_MARGIN = 8;
    static constexpr int PULSE_MS = 1200;

    // Builds every page from the settings and shows "dashboard". `generation`
    // is the build number; `current_generation` tells whether it is still the
    // newest build.
    SettingsWindow(SettingsBridge& bridge, Dialogs& dialogs, AppActions& app, int generation,
                   std::function<int()> current_generation, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    void _switch_page(const std::string& page_key);
    void _toggle_maximize();
    void _toggle_ui_mode();
    // Size 1180 × 760 (less on a smaller work area) centred in the primary
    // screen's work area, with the minimum size of that work area.
    void centre();
    // The minimum size on a work area: 900 × 600, or the work area's own
    // size where it is smaller (high scaling on a small screen; the pages
    // scroll).
    static QSize minimum_in(const QRect& area);
    // A window of a size (never above the area, never below the area's
    // minimum) centred in a screen's work area, as `centre` puts it.
    static QRect placement_in(const QRect& area, QSize size = QSize(WIDTH, HEIGHT));
    // Where maximising puts a window whose centre is at a point.
    static QRect maximized_area(QPoint centre);

    const std::string& current_page() const { return current_page_; }
    Page* page(const std::string& key) const;
    const std::map<std::string, Page*>& pages() const { return pages_; }
    bool is_maximized() const { return maximized_; }
    const Look& look() const { return look_; }
    TitleBar* title_bar() const { return title_bar_; }
    Sidebar* sidebar() const { return sidebar_; }
    int generation() const { return generation_; }
    int pulse_ticks() const { return pulse_ticks_; }

    // The resize zone of a point in a window of a size: "n", "s", "w", "e",
    // "nw", "ne", "sw", "se", or "" outside every zone.
    static std::string resize_zone(QPoint pos, QSize size);
    // The geometry a resize drag gives: the opposite edge stays in place and
    // the minimum size holds.
    static QRect resized(const std::string& zone, QRect start, QPoint delta,
                         QSize minimum = QSize(MIN_W, MIN_H));
    // The window edges a resize zone moves.
    static Qt::Edges zone_edges(const std::string& zone);
    // What lies at a point of the window (logical pixels) for the system's
    // frame: an edge zone (none while maximised), the maximise button, the
    // title bar's other buttons (the window's own), its empty part, or the
    // content.
    platform::FrameHit frame_hit(QPoint pos) const;
    // Whether the system moves, sizes and maximises the window itself.
    bool has_native_frame() const { return native_frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void build_pages();
    void pulse();
    void set_zone_cursor(const std::string& zone);
    void screen_removed(QScreen* gone);
    // The minimum size of the work area of the monitor that holds the
    // window's centre (kept while maximised).
    void fit_minimum_to_screen();
    void install_native_frame(WId native);
    void set_maximized_flags(bool own, bool wm);

    SettingsBridge& bridge_;
    Dialogs& dialogs_;
    AppActions& app_;
    Look look_;
    int generation_;
    std::function<int()> current_generation_;
    TitleBar* title_bar_ = nullptr;
    Sidebar* sidebar_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    std::map<std::string, Page*> pages_;
    std::string current_page_;
    bool maximized_ = false;
    // Without the system's frame: maximised by the window itself (its
    // geometry set to the work area) or by the window manager (its
    // _NET_WM_STATE, as the toolkit reports it; mutter maximises a large
    // window at its first show). Either makes maximized_.
    bool own_maximized_ = false;
    bool wm_maximized_ = false;
    bool native_frame_ = false;
    QRect saved_geometry_;
    // Resize drag: the zone, and at the press the pointer and the geometry.
    std::string resize_zone_;
    QPoint press_pointer_;
    QRect press_geometry_;
    std::string cursor_zone_;
    QTimer pulse_timer_;
    int pulse_ticks_ = 0;
};

}  // namespace orbalune::ui
