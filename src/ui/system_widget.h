// The system widget: a small always-on-top panel in a corner of a monitor
// with live CPU, memory, GPU and network figures, redrawn every 700 ms from
// the sampler. A plain top-level window of the main process; in move mode it
// can be dragged, otherwise clicks may pass through it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/settings_json.h"
#include "platform/desktop_events.h"
#include "stats/system_widget_model.h"
#include "stats/system_widget_sampler.h"

namespace orbalune {

class Settings;
class SystemWidgetWindow;

struct SystemWidgetConfig {
    std::string position = "top_right";
    int monitor = 0;
    std::optional<double> custom_x;
    std::optional<double> custom_y;
    Json metrics = Json::object();
    double opacity = 0.85;
    bool compact = false;
    bool click_through = true;
};

// The widget's configuration from the system_widget_* settings.
SystemWidgetConfig system_widget_config(const Settings& settings);

class SystemWidget : public QObject {
    Q_OBJECT

public:
    static constexpr int REDRAW_MS = 700;

    explicit SystemWidget(SystemWidgetSampler::Sources sources = {}, QObject* parent = nullptr);
    ~SystemWidget() override;

    bool running() const { return !window_.isNull(); }
    void start();
    void stop();
    void configure(const SystemWidgetConfig& config);
    const SystemWidgetConfig& config() const { return config_; }
    void set_edit_mode(bool enabled);
    bool edit_mode() const { return edit_mode_; }
    // Called with the new corner after a drag.
    std::function<void(int x, int y)> on_moved;

    SystemWidgetWindow* window() const { return window_; }
    SystemWidgetSampler& sampler() { return sampler_; }
    // The rows as the next redraw shows them.
    std::vector<WidgetRow> rows() const;
    // Redraws now and places the window.
    void redraw();
    // Puts the shown window above every other window again. Called when the
    // desktop says the active window or the stacking order changed (a game
    // went fullscreen, overlays were mapped, a window was maximised).
    void keep_on_top();
    // The monitors' work areas the widget is placed in (logical pixels, in
    // enumeration order).
    std::function<WidgetAreas()> areas;

private:
    friend class SystemWidgetWindow;
    void apply_window_style();
    void place();
    void drag_ended(QPoint corner);

    SystemWidgetConfig config_;
    SystemWidgetSampler sampler_;
    std::vector<WidgetRow> shown_rows_;  // as last laid out by redraw()
    QPointer<SystemWidgetWindow> window_;
    QTimer redraw_timer_;
    // Watches the desktop while the window is shown; its thread asks the UI
    // thread to raise the window again, one request at a time.
    std::unique_ptr<platform::DesktopEvents> desktop_;
    std::atomic<bool> raise_pending_{false};
    bool edit_mode_ = false;
    bool dragging_ = false;
};

// The panel's window: paints the rows and takes drags in move mode.
class SystemWidgetWindow : public QWidget {
    Q_OBJECT

public:
    explicit SystemWidgetWindow(SystemWidget& owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SystemWidget& owner_;
    std::optional<QPoint> drag_offset_;
};

}  // namespace orbalune
