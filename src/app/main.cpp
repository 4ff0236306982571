// Entry point: one instance only, at least two monitors, then the application.
// Started with the user's session (--autostart, as the start-at-login entry
// runs it) it starts quietly: no splash and no window, the tray icon only,
// and with fewer than two monitors it waits in the tray for a while.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/monitor_wait.h"
#include "app/not_enough_monitors.h"
#include "app/orbalune_app.h"
#include "config/settings.h"
#include "platform/desktop.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/program_arguments.h"
#include "platform/shared_block.h"
#include "platform/single_instance.h"

int main(int argc, char** argv) {
    using namespace orbalune;
    using namespace std::chrono_literals;
    platform::initialise();
    const auto arguments = platform::program_arguments(argc, argv);
    const bool at_login =
        std::find(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end(), "--autostart") != arguments.end();

    // One instance per settings folder. A second launch shows the running
    // one's settings window (its tray icon may be hidden) and exits.
    if (platform::is_already_running(MUTEX_NAME, settings_dir_path())) {
        platform::ask_running_instance_to_show(MUTEX_NAME, settings_dir_path());
        return 0;
    }

    const auto monitors = platform::make_desktop()->monitors();
    if (monitors.size() < 2 && (!at_login || !platform::can_show_windows())) {
        // Without a display the notice cannot be shown: exit all the same.
        if (platform::can_show_windows()) {
            QApplication toolkit(argc, argv);
            show_not_enough_monitors(static_cast<int>(monitors.size()));
        }
        return 1;
    }

    // The log (in the local, not roaming, data folder), once this is the
    // only instance.
    platform::start_logging("orbalune", log_file_path(),
                            {.level = platform::log_level_from_environment()});
    // Blocks of earlier runs that were killed before they could remove them.
    if (const int stale = platform::remove_stale_blocks(); stale > 0)
        platform::log_info("Removed " + std::to_string(stale) + " shared blocks left by ended processes");
    QApplication toolkit(argc, argv);
    QApplication::setApplicationName("Orbalune");
    if (monitors.size() < 2) {
        platform::log_info("Started at login with " + std::to_string(monitors.size()) +
                           " monitor(s): waiting in the tray for a second one");
        if (!wait_in_tray_for_monitors(2, 3s, 120s)) {
            platform::log_info("No second monitor came: Orbalune exits");
            return 1;
        }
        platform::log_info("A second monitor is connected: starting");
    }
    OrbaluneApp app(!at_login);
    return app.run();
}
