// What the window asks of the application: the on-screen message, handing
// settings to the overlays, hotkey remapping, hiding the window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/theme/palette.h"

namespace orbalune {
class SystemWidget;
}
namespace orbalune::platform {
class SharedBlock;
}

namespace orbalune::ui {

namespace graph_editor {
struct ComposerSession;
}

// Shows a text in an action's row of the hotkey list, in a palette role.
using HotkeyLabelSink =
    std::function<void(const std::string& action, const std::string& text, Role role)>;

class AppActions {
public:
    virtual ~AppActions() = default;
    virtual void show_osd(const std::string& text) = 0;
    // A message that reports a failure: shown long enough to be read.
    virtual void show_problem(const std::string& text) { show_osd(text); }
    // Hands the current settings to the overlay manager.
    virtual void apply_settings() = 0;
    // Running overlays take up changed per-effect tuning now rather than at
    // their next start (nothing while none runs).
    virtual void refresh_live_overlays() {}
    virtual void set_transition_duration(int ms) = 0;
    // Waits for one typed combination for `action`; the sink shows progress.
    virtual void start_remap(const std::string& action) = 0;
    virtual void reset_hotkeys() = 0;
    // Set while a Settings page exists; an empty function detaches it.
    virtual void set_hotkey_label_sink(HotkeyLabelSink sink) = 0;
    // Hides the settings window (and closes what hangs off it).
    virtual void minimize() = 0;
    // Builds the window anew in the other look, on the same page.
    virtual void toggle_ui_mode(const std::string& page) = 0;
    // The statistics panel, or nothing when it could not be made.
    virtual SystemWidget* system_widget() { return nullptr; }
    // Hotkey actions whose combination another program holds.
    virtual std::vector<std::string> taken_hotkeys() { return {}; }
    // The overlays' audio level block for a live preview, after starting
    // audio capture (which does nothing when it runs); null without one.
    virtual const platform::SharedBlock* preview_audio_block() { return nullptr; }
    // True when audio capture found no playback device it could open.
    virtual bool audio_device_missing() { return false; }
    // The composer's graph kept for the life of the application, handed to
    // every window build; null when the page should keep a graph of its own.
    virtual graph_editor::ComposerSession* composer_session() { return nullptr; }
};

// The window without an application behind it (screenshots, benchmarks):
// every request is ignored.
class DetachedActions : public AppActions {
public:
    void show_osd(const std::string&) override {}
    void apply_settings() override {}
    void set_transition_duration(int) override {}
    void start_remap(const std::string&) override {}
    void reset_hotkeys() override {}
    void set_hotkey_label_sink(HotkeyLabelSink) override {}
    void minimize() override {}
    void toggle_ui_mode(const std::string&) override {}
};

}  // namespace orbalune::ui
