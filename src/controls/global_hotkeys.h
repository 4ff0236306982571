// The global hotkey facility: calls back when a registered combination is
// pressed anywhere in the session, and waits for one typed combination. Keys
// are seen, never swallowed: the focused application still gets them.
//
// The key observer's events are queued to one callback thread, which matches
// them and runs the callbacks, so a slow callback never holds up the
// observer (Windows drops a low-level hook that answers late).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "controls/key_names.h"
#include "controls/key_tracker.h"
#include "platform/global_keys.h"

namespace orbalune {

class HotkeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GlobalHotkeys {
public:
    explicit GlobalHotkeys(std::unique_ptr<platform::KeyObserver> observer);
    ~GlobalHotkeys();  // stop()
    GlobalHotkeys(const GlobalHotkeys&) = delete;
    GlobalHotkeys& operator=(const GlobalHotkeys&) = delete;

    // Calls `callback` on the callback thread whenever `combination` is
    // pressed with exactly its modifiers. Throws HotkeyError for a text that
    // does not parse or when the key observer cannot start.
    void add_hotkey(const std::string& combination, std::function<void()> callback);
    // Removes every hotkey.
    void remove_all_hotkeys();

    // Blocks until one combination has been pressed and released and returns
    // its text. While it waits, no hotkey's callback runs. Nothing when stop() ended the wait; HotkeyError when the key
    // observer cannot start.
    std::optional<std::string> read_combination();

    // The same on a thread of its own: `done` gets the text, or "" when
    // waiting failed; it is not called when stop() ends the wait. stop()
    // joins these threads.
    void read_combination_async(std::function<void(const std::string&)> done);

    // Whether a wait for a combination is under way.
    bool capturing();

    // Ends every wait, stops the observer and the callback thread. Hotkeys
    // added after it throw HotkeyError; waits after it return nothing.
    void stop();

private:
    // False once stopped; HotkeyError when the observer cannot start.
    bool ensure_started();  // mutex_ not held
    void dispatch_loop();

    struct Hotkey {
        KeyCombination combination;
        std::function<void()> callback;
    };

    std::unique_ptr<platform::KeyObserver> observer_;
    std::mutex start_mutex_;  // starting and stopping the observer
    std::mutex mutex_;        // everything below
    std::condition_variable wake_;        // events queued, or stopping
    std::condition_variable captured_;    // a capture completed, or stopping
    std::deque<platform::KeyEvent> queue_;
    std::vector<Hotkey> hotkeys_;
    KeyTracker tracker_;
    std::optional<CombinationCapture> capture_;  // while someone waits
    int waiters_ = 0;
    std::optional<std::string> capture_result_;
    unsigned capture_round_ = 0;
    bool started_ = false;
    bool stopped_ = false;
    std::thread dispatcher_;
    std::vector<std::thread> readers_;  // start_mutex_
};

}  // namespace orbalune
