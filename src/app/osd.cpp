// The on-screen message: one notice at a time, the newest wins, except that
// a failure keeps its place for its time before an ordinary notice follows.
#include <QTimer>

#include "app/orbalune_app.h"
#include "app/osd_window.h"
#include "platform/desktop.h"
#include "ui/screens.h"

namespace orbalune {

void OrbaluneApp::_show_osd(const std::string& text, int duration_ms) {
    if (!root) return;
    post_to_ui([this, text, duration_ms] { _create_osd(text, duration_ms); });
}

QRect OrbaluneApp::_osd_work_area() {
    const auto monitors = platform::make_desktop()->monitors();
    const auto places = ui::screen_places(monitors);
    const auto choice = osd_monitor_choice(monitors, _overlay_coverage());
    if (choice && *choice < places.size()) return places[*choice].work_area;
    return ui::primary_work_area();
}

void OrbaluneApp::_create_osd(const std::string& text, int duration_ms) {
    const bool problem = duration_ms >= OSD_PROBLEM_MS;
    if (!problem && !_osd_problem_window.isNull()) {
        _osd_waiting = std::make_pair(text, duration_ms);
        return;
    }
    _osd_waiting.reset();
    if (!_osd_window.isNull()) delete _osd_window.data();
    auto* window = new OsdWindow(QString::fromStdString(text));
    window->place(_osd_work_area());
    window->show();
    _osd_window = window;
    if (problem) _osd_problem_window = window;
    // Bound to the window: a replaced window takes its timer with it.
    QTimer::singleShot(duration_ms, window, [this, window, problem] {
        window->close();
        if (!problem) return;
        _osd_problem_window = nullptr;
        if (!_osd_waiting) return;
        const auto [next, next_ms] = *_osd_waiting;
        _osd_waiting.reset();
        _create_osd(next, next_ms);
    });
}

}  // namespace orbalune
