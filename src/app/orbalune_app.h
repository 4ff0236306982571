// The application object: owns the settings record, the fullscreen detector,
// the hidden root window with the event loop, and every long-lived piece of
// the main process. Its operations are grouped by subject across the files of
// src/app/ (start-up and quit here; the watch loop, hotkeys, tray and rules in
// their own files).
#pragma once

#include <QImage>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config/settings.h"
#include "controls/command_line.h"
#include "controls/global_hotkeys.h"
#include "controls/osd_placement.h"
#include "detect/fullscreen_detector.h"
#include "overlay/overlay_manager.h"
#include "platform/desktop_events.h"
#include "platform/single_instance.h"
#include "ui/app_actions.h"
#include "ui/dialogs.h"
#include "ui/settings_bridge.h"

namespace orbalune::ui::graph_editor {
struct ComposerSession;
}

namespace orbalune {
class SystemWidget;
}
namespace orbalune::testing {
struct AppTestAccess;
}
namespace orbalune::ui {
class SettingsWindow;
class Splash;
}  // namespace orbalune::ui

namespace orbalune {

class AppWatchHost;
class CommandInbox;
class WindowActions;

inline constexpr const char* MUTEX_NAME = "OrbaluneSingleInstance";
// A burst of desktop changes is acted on once it has been quiet this long.
inline constexpr std::chrono::milliseconds WATCH_SETTLE{50};
// How long an on-screen message that reports a failure stays, at least.
inline constexpr int OSD_PROBLEM_MS = 4000;
// How long the message that default hotkeys gave way stays: it is told once.
inline constexpr int OSD_HOTKEYS_GAVE_WAY_MS = 6000;

class OrbaluneApp : public QObject {
    Q_OBJECT

public:
    // Builds the object: settings loaded (and `enabled` forced off), the
    // detector with its monitor list, then the settings pushed on. Commands
    // of later launches come through `inbox` once it runs (none: not heard).
    explicit OrbaluneApp(bool show_settings_on_start = false, CommandInbox* inbox = nullptr);
    ~OrbaluneApp() override;

    // Starts threads and timers and runs the event loop until `_quit`.
    int run();

    // Hands `fn` to the user-interface thread's event loop; callable from any
    // thread.
    void post_to_ui(std::function<void()> fn);

private:
    // The watch loop's and the settings window's view of the application.
    friend class AppWatchHost;
    friend class WindowActions;
    // Integration tests drive single parts (tray, hotkeys, rules) through it.
    friend struct testing::AppTestAccess;

    // Pushes the settings into the overlay manager.
    void _apply_settings();

    // Shows the settings window; callable from any thread.
    void _show_settings();
    // User-interface thread only: builds the window when there is none, else
    // shows it again as it was, raised and focused.
    void _create_or_show_settings();
    // A second launch asked this instance to show itself: the window is
    // shown and raised, unless the start-up card is still up (the window
    // follows it anyway). User-interface thread.
    void _on_second_launch();
    // The start-up card, then the window.
    void _show_splash_then_settings();
    // Builds a new window (the build number goes up) and shows it.
    void _create_settings_window();
    // Stores the other look and builds the window anew on `page`.
    void _toggle_ui_mode(const std::string& page);
    // Hides the settings window; the application goes on in the tray.
    void _minimize();
    // Ends the application in the order: watch loop, hotkeys, previews and
    // dialogs, capture and overlays, widget, settings window, event loop, tray.
    void _quit();
    // Brings every view of the settings (window, tray menu) in line with the
    // record after a change made outside the window. User-interface thread.
    void _refresh_ui_state();

    // --- watch loop (watch_thread.cpp) ---
    // The body of the watch thread; ticks until `running` is cleared.
    void _run_watch_thread();
    // Starts the watch thread (run); stops it and joins it (quit).
    void _start_watch_thread();
    void _stop_watch_thread();
    // Sets `enabled` and saves; the watch loop acts on it at its next tick.
    bool _try_set_enabled(bool value);
    // Runs a tick at once (after a burst of calls settles for
    // WATCH_SETTLE); callable from any thread.
    void _wake_watch_thread();
    // Shows a problem to the user once per cause: the on-screen message and
    // the tray tooltip. Callable from any thread.
    void _report_problem(const std::string& message);
    // The same for an overlay's failure, which an effect that then starts
    // well clears (_clear_overlay_problems).
    void _report_overlay_problem(const std::string& message);
    // An overlay started as asked: overlay failures leave the tray tooltip
    // and may be told again. Callable from any thread.
    void _clear_overlay_problems();
    // Why overlays cannot run now, shown in the tray tooltip ("" clears it).
    void _set_tray_status(const std::string& why);
    std::thread watch_thread;
    std::mutex _watch_mutex;
    std::condition_variable _watch_wake;
    bool _watch_event_pending = false;  // guarded by _watch_mutex
    std::chrono::steady_clock::time_point _watch_last_event;
    // Desktop changes (foreground window, monitors) wake the watch loop.
    std::unique_ptr<platform::DesktopEvents> desktop_events;
    // Requests of later launches (show the window, commands); made by main
    // before the application, served from `run` until `_quit`.
    CommandInbox* command_inbox = nullptr;
    std::mutex _problems_mutex;
    std::set<std::string> _reported_problems;
    std::set<std::string> _overlay_problems;  // guarded by _problems_mutex
    std::vector<std::string> _taken_hotkey_actions;  // guarded by _problems_mutex
    // Each taken action with the combination it had when last reported, so
    // that a later registration reports only a combination that changed.
    std::map<std::string, std::string> _reported_taken_hotkeys;  // guarded by _problems_mutex
    std::string _tray_status, _tray_problem;  // user-interface thread

    // --- idle cover (idle_cover_thread.cpp) ---
    // The body of the idle cover's thread; runs until stopped. Started by
    // the watch loop the first time `idle_cover_minutes` is above 0.
    void _run_idle_thread();
    void _start_idle_thread();
    void _stop_idle_thread();
    std::thread idle_thread;
    std::mutex _idle_mutex;
    std::condition_variable _idle_wake;
    bool _idle_stop = false;  // guarded by _idle_mutex
    // The monitor of a fullscreen program, -1 for none; written by the watch loop.
    std::atomic<int> _idle_fullscreen_monitor{-1};

    // --- overlays (overlay glue) ---
    // Owner of the overlay children, the shared blocks and their threads;
    // made in the constructor, after the detector.
    std::unique_ptr<OverlayManager> overlay_manager;

    // --- hotkeys and on-screen message (hotkeys.cpp, osd.cpp) ---
    // Registers every action of `hotkeys` with a combination, in stored
    // order. A failure stops there, silently; the flag then stays clear.
    void _register_hotkeys();
    // First start only: default combinations that another program holds
    // give way to free alternatives, stored in the file. Returns what to
    // tell the user ("" when nothing changed).
    std::string _give_way_to_desktop_hotkeys();
    // The actions whose combination another program also owns (found by a
    // test grab at registration): the Settings page shows their rows in the
    // warning colour. Callable from any thread.
    std::vector<std::string> taken_hotkey_actions();
    // Test-grabs every combination of `hotkeys` and reports those taken.
    void _check_hotkeys_taken(const Json& hotkeys);
    // Removes every hotkey of the application; failures are silent.
    void _unregister_hotkeys();
    // The action of a hotkey; runs on the hotkey facility's thread.
    void _on_hotkey(const std::string& action);
    // Remapping: waits on a thread of its own for one typed combination.
    void _start_remap(const std::string& action);
    // User-interface thread: stores the combination ("" clears it) and
    // registers all hotkeys again.
    void _finish_remap(const std::string& action, const std::string& combo);
    void _reset_hotkeys();
    // Ends waits for a remap and stops the key observer (quit).
    void _stop_hotkey_facility();
    // Shows a short confirmation to the user; callable from any thread.
    // Messages that report a failure stay OSD_PROBLEM_MS.
    void _show_osd(const std::string& text, int duration_ms = 1500);
    // Builds the notice window; user-interface thread only.
    void _create_osd(const std::string& text, int duration_ms);
    // The work area the notice goes to (osd_monitor_choice).
    QRect _osd_work_area();

    // Shows a text in an action's row of the hotkey list, in a palette role;
    // set by the Settings page while it exists.
    ui::HotkeyLabelSink hotkey_label_setter;
    std::unique_ptr<GlobalHotkeys> hotkey_facility;  // made at the first registration
    std::atomic<bool> _hotkeys_registered{false};
    std::string _remapping_action;
    QPointer<QWidget> _osd_window;
    // A message that reports a failure is not cut short: an ordinary one that
    // arrives meanwhile waits (the newest waiting one) until it has had its
    // time. User-interface thread only.
    QPointer<QWidget> _osd_problem_window;
    std::optional<std::pair<std::string, int>> _osd_waiting;
    // What the watch loop's last tick left running, for the notice's place:
    // written by the watch thread, read by the user-interface thread.
    OverlayCoverage _overlay_coverage();
    void _record_coverage();  // watch thread, after every tick
    // Per-monitor records follow their monitors to where the system lists
    // them now (at start and when the monitor list changes).
    void _adopt_monitor_identities();
    // The first time the window hides to the tray: a tray balloon says that
    // Orbalune still runs and where its icon is.
    void _tell_still_running_once();
    std::mutex _coverage_mutex;
    OverlayCoverage _coverage;

    // --- commands of later launches (commands.cpp) ---
    // Applies one command and confirms it on screen as its hotkey would;
    // the reply says what the sender prints and its exit code. Runs on the
    // listener's thread.
    CommandReply _run_command(const RemoteCommand& command);
    // The --status object, one line of JSON.
    std::string _status_json();

    // --- schedules and app triggers (schedules.cpp) ---
    // Runs the rule check: may load a profile. Watch thread.
    void _check_schedules();
    // True when the HH:MM text `current` lies in the window, compared as text.
    static bool _time_in_range(const std::string& start, const std::string& end,
                               const std::string& current);
    // True when a process of that image name runs (whole name, any case).
    static bool _is_app_running(const std::string& exe_name);

    // --- tray (tray.cpp) ---
    // Sets the tray icon's status dot: green while overlays cover monitors.
    // Callable from any thread.
    void _update_icon(bool active);
    // The 64 × 64 image of the idle (false) or active (true) state.
    QImage _create_icon_image(bool active) const;
    // Makes the tray icon with its menu and shows it; user-interface thread.
    // (The toolkit's tray icon lives on that thread and needs none of its own.)
    void _create_tray();
    // Builds the whole menu from the current settings.
    QMenu* _create_menu();
    void _toggle_menu();
    void _tray_load_profile(const std::string& name);
    // Replaces the menu with one built from the current settings.
    void _rebuild_tray_menu();
    // Hides and drops the tray icon (quit).
    void _stop_tray();

    std::unique_ptr<QSystemTrayIcon> tray_icon;
    QPointer<QMenu> _tray_menu;

    Settings settings;
    // Every view of the settings writes and listens through it.
    std::unique_ptr<ui::SettingsBridge> bridge;
    std::unique_ptr<ui::Dialogs> dialogs;
    std::unique_ptr<ui::AppActions> window_actions;
    // The composer's graph, view and undo history: made with the first
    // window, kept across rebuilds until the application ends.
    std::unique_ptr<ui::graph_editor::ComposerSession> composer_session;
    FullscreenDetector detector;
    std::atomic<bool> running{false};
    std::unique_ptr<QWidget> root;
    QPointer<ui::SettingsWindow> settings_window;
    QPointer<ui::Splash> splash;
    // The statistics panel; made by `run`, shown while its setting is on.
    std::unique_ptr<SystemWidget> system_widget;
    // Shows the panel when it was left on (1500 ms after start).
    void _start_system_widget_on_launch();
    // Build number of the settings window; timers of older builds stop.
    int _window_gen = 0;
    bool show_settings_on_start = false;

    // Watch-loop state, written only by the watch thread.
    std::optional<int> _current_fullscreen_monitor;
    std::vector<IndexedMonitor> _current_other_monitors;
};

}  // namespace orbalune
