// Sees every key press and release of the session, whichever window has the
// keyboard focus, and swallows none of them. Windows: a low-level keyboard
// hook on its own thread. X11: an XRecord context on its own connection.
//
// Keys are reported under the names listed in controls/key_names.h;
// modifiers as "ctrl", "shift", "alt" and "windows", left and right alike.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orbalune::platform {

struct KeyEvent {
    std::string name;  // empty for a key without a name
    bool pressed = false;
    // The modifier bits (ctrl 1, shift 2, alt 4, windows 8) held at a
    // non-modifier key's event, where the system tells them; else nothing.
    std::optional<unsigned> modifiers;
};

class KeyObserver {
public:
    virtual ~KeyObserver() = default;
    // Starts reporting events to `on_event`, called on the observer's own
    // thread. False when the facility is unavailable (no display, no RECORD
    // extension, the hook refused); nothing runs then.
    virtual bool start(std::function<void(const KeyEvent&)> on_event) = 0;
    // Stops and joins the observer thread; no event is reported after it
    // returns. Safe to call when not started.
    virtual void stop() = 0;
};

std::unique_ptr<KeyObserver> make_key_observer();

// Whether another program already owns `key` (a key name of
// controls/key_names.h) with the modifier bits `modifiers` as a global hotkey,
// so that pressing it would also do that program's action (a window manager
// switching workspaces, say). Found with a test grab that is released at once.
// False when it cannot be told (no display, a key the keyboard lacks).
// X11: XGrabKey on the root window and BadAccess. Windows: RegisterHotKey and
// ERROR_HOTKEY_ALREADY_REGISTERED.
bool combination_taken_elsewhere(unsigned modifiers, const std::string& key);

// Whether a default hotkey that another program holds gives way, at a first
// start, to a free alternative. X11: yes, since the window manager acts on
// its keys whatever the key observer does (a game's Ctrl+Alt+D would also
// show the desktop). Windows: no, its defaults stay.
bool taken_default_hotkeys_give_way();

}  // namespace orbalune::platform
