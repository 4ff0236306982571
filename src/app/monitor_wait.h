// A start with the user's session that finds fewer than two monitors (one
// may wake late: DisplayPort, docks, KVM switches) waits in the tray for
// them instead of exiting.
#pragma once

#include <chrono>

namespace orbalune {

// Shows the tray icon, its tooltip saying why overlays are idle, and checks
// the monitors whenever the toolkit sees a screen come and every `every`
// until at least `needed` are connected (true) or `limit` has passed or the
// user chose Quit from its menu (false). Needs a QApplication.
bool wait_in_tray_for_monitors(int needed, std::chrono::milliseconds every, std::chrono::milliseconds limit);

}  // namespace orbalune
