// Entry point: one instance only, at least two monitors, then the application.
// Started with the user's session (--autostart, as the start-at-login entry
// runs it) it starts quietly: no splash and no window, the tray icon only,
// and with fewer than two monitors it waits in the tray for a while.
// Started with a command (--toggle, --status, ...) it hands the command to
// the running instance, starting one quietly first when none runs, and exits
// with the instance's answer.
#include <QApplication>

#include <chrono>
#include <string>
#include <thread>

#include "app/command_inbox.h"
#include "app/monitor_wait.h"
#include "app/not_enough_monitors.h"
#include "app/orbalune_app.h"
#include "config/settings.h"
#include "controls/command_line.h"
#include "platform/child_process.h"
#include "platform/console.h"
#include "platform/desktop.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/program_arguments.h"
#include "platform/shared_block.h"
#include "platform/single_instance.h"

namespace {
using namespace orbalune;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// How long a command waits for the instance: one that is starting may first
// wait in the tray for a second monitor.
constexpr auto COMMAND_LIMIT = 150s;
constexpr auto STATUS_LIMIT = 5s;

int print_reply(const CommandReply& reply) {
    if (!reply.output.empty()) platform::print_to_stdout(reply.output);
    if (!reply.error.empty()) platform::print_to_stderr(reply.error);
    return reply.exit_code;
}

// Sends `command` to the running instance and prints its answer.
int send_command(const RemoteCommand& command) {
    const fs::path folder = settings_dir_path();
    const std::string request = command_request_text(command);
    const auto deadline = std::chrono::steady_clock::now() + COMMAND_LIMIT;
    const auto limit = command.name == "status" ? STATUS_LIMIT : COMMAND_LIMIT;
    std::optional<long> started;
    for (;;) {
        if (const auto text = platform::send_instance_request(MUTEX_NAME, folder, request, limit)) {
            if (const auto reply = reply_from_text(*text)) return print_reply(*reply);
            return print_reply({EXIT_COMMAND_FAILED, "", "orbalune: the running instance gave no answer\n"});
        }
        // Nobody listens: no instance, or one that has taken its lock and not
        // yet made its listener (a moment).
        if (!started && command.name == "status")
            return platform::instance_lock_held(MUTEX_NAME, folder)
                       ? print_reply({0, "{\"running\": true, \"starting\": true}\n", ""})
                       : print_reply({EXIT_NOT_RUNNING, "{\"running\": false}\n", ""});
        if (!started && !platform::instance_lock_held(MUTEX_NAME, folder)) {
            // Started as at login: in the tray, no window; it takes the
            // command once its listener is up.
            started = platform::start_detached(platform::executable_path(), {"--autostart"});
            if (!started) return print_reply({EXIT_COMMAND_FAILED, "", "orbalune: Orbalune could not be started\n"});
        } else if (started && !platform::process_running(*started) &&
                   !platform::instance_lock_held(MUTEX_NAME, folder)) {
            // It ended (no display, one monitor) and no other instance came.
            return print_reply({EXIT_COMMAND_FAILED, "", "orbalune: Orbalune could not start\n"});
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return print_reply({EXIT_COMMAND_FAILED, "", "orbalune: Orbalune did not answer\n"});
        std::this_thread::sleep_for(50ms);
    }
}

// The listener of later launches, from the moment the lock is ours: what
// they send while the application starts waits in the inbox. Stopped before
// the inbox goes, so that no request is left waiting on it.
struct LaterLaunches {
    CommandInbox inbox;
    std::unique_ptr<platform::InstanceRequests> listener;
    LaterLaunches() {
        listener = platform::listen_for_instance_requests(
            MUTEX_NAME, settings_dir_path(),
            {.on_show = [this] { inbox.on_show(); },
             .on_command = [this](const std::string& request) { return inbox.answer(request); }});
    }
    ~LaterLaunches() {
        inbox.stop();
        listener.reset();
    }
};

}  // namespace

int main(int argc, char** argv) {
    platform::initialise();
    const auto arguments = platform::program_arguments(argc, argv);
    const CommandLine command_line =
        parse_command_line({arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end()});
    if (!command_line.error.empty()) {
        platform::print_to_stderr("orbalune: " + command_line.error + "\n" + std::string(COMMAND_LINE_USAGE) + "\n");
        return EXIT_BAD_USAGE;
    }
    if (command_line.command) return send_command(*command_line.command);
    const bool at_login = command_line.autostart;

    // One instance per settings folder. A second launch shows the running
    // one's settings window (its tray icon may be hidden) and exits; a
    // second start at login (or one made for a command) exits quietly.
    if (platform::is_already_running(MUTEX_NAME, settings_dir_path())) {
        if (!at_login) platform::ask_running_instance_to_show(MUTEX_NAME, settings_dir_path());
        return 0;
    }
    LaterLaunches later_launches;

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
    OrbaluneApp app(!at_login, &later_launches.inbox);
    return app.run();
}
