// The on-screen message: one notice at a time, the newest wins.
#include <QTimer>

#include "app/orbalune_app.h"
#include "app/osd_window.h"

namespace orbalune {

void OrbaluneApp::_show_osd(const std::string& text, int duration_ms) {
    if (!root) return;
    post_to_ui([this, text, duration_ms] { _create_osd(text, duration_ms); });
}

void OrbaluneApp::_create_osd(const std::string& text, int duration_ms) {
    if (!_osd_window.isNull()) delete _osd_window.data();
    auto* window = new OsdWindow(QString::fromStdString(text));
    window->place();
    window->show();
    _osd_window = window;
    // Bound to the window: a replaced window takes its timer with it.
    QTimer::singleShot(duration_ms, window, [window] { window->close(); });
}

}  // namespace orbalune
