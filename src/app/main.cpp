// Entry point: one instance only, at least two monitors, then the application.
#include <QApplication>

#include <csignal>
#include <cstdio>
#include <stdexcept>

#include "app/not_enough_monitors.h"
#include "app/orbalune_app.h"
#include "config/settings.h"
#include "overlay/child/overlay_process.h"
#include "overlay/overlay_start_values.h"
#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/process_guard.h"
#include "platform/program_arguments.h"
#include "platform/single_instance.h"

int main(int argc, char** argv) {
    using namespace orbalune;
    platform::initialise();

    // An overlay child: started by the overlay manager with its start values.
    const auto arguments = platform::program_arguments(argc, argv);
    if (arguments.size() >= 3 && arguments[1] == OVERLAY_CHILD_SWITCH) {
        platform::tie_to_parent();
        const Json document = Json::parse(arguments[2], nullptr, false);
        try {
            if (document.is_discarded()) throw std::invalid_argument("not JSON");
            return run_overlay_process(start_values_from_json(document));
        } catch (const std::invalid_argument& e) {
            std::printf("Bad overlay start values: %s\n", e.what());
            return 2;
        }
    }

    if (platform::is_already_running(MUTEX_NAME, settings_dir_path())) return 0;

    const auto monitors = platform::make_desktop()->monitors();
    if (monitors.size() < 2) {
        // Without a display the notice cannot be shown: exit all the same.
        if (platform::can_show_windows()) {
            QApplication toolkit(argc, argv);
            show_not_enough_monitors(static_cast<int>(monitors.size()));
        }
        return 1;
    }

    QApplication toolkit(argc, argv);
    QApplication::setApplicationName("Orbalune");
    OrbaluneApp app(true);
    return app.run();
}
