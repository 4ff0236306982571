// Entry point: one instance only, at least two monitors, then the application.
#include <QApplication>

#include "app/not_enough_monitors.h"
#include "app/orbalune_app.h"
#include "config/settings.h"
#include "platform/desktop.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/shared_block.h"
#include "platform/single_instance.h"

int main(int argc, char** argv) {
    using namespace orbalune;
    platform::initialise();

    // One instance per settings folder. A second launch shows the running
    // one's settings window (its tray icon may be hidden) and exits.
    if (platform::is_already_running(MUTEX_NAME, settings_dir_path())) {
        platform::ask_running_instance_to_show(MUTEX_NAME, settings_dir_path());
        return 0;
    }

    const auto monitors = platform::make_desktop()->monitors();
    if (monitors.size() < 2) {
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
    OrbaluneApp app(true);
    return app.run();
}
