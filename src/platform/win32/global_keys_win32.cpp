// Key observer over a low-level keyboard hook (WH_KEYBOARD_LL) installed by
// its own thread, which runs the message loop that the hook needs. Every
// keystroke is passed on (CallNextHookEx), so the focused program gets it.
//
// Windows removes such a hook, without telling anyone, when its procedure
// answers later than LowLevelHooksTimeout (after a resume, under load). So
// the procedure only hands the event on, the thread runs at a high priority,
// and the hook is installed afresh on session unlock, on resume and every
// 30 seconds.
//
// AltGr reaches the hook as a left Ctrl that Windows makes up (scan code
// 0x21D; in a remote session an injected one with the same time stamp as
// the right Alt that follows it at once). It is neither Ctrl nor Alt: the
// made-up Ctrl is not reported (or, when only the time stamp tells, no longer
// counts once the right Alt arrives), the right Alt is reported without a name while it
// acts as AltGr, and keys typed with AltGr carry only the modifiers that are
// really held, so AltGr+D never fires a Ctrl+Alt+D hotkey.
#include <windows.h>

#include <wtsapi32.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/global_keys.h"
#include "platform/quit_signal.h"

namespace orbalune::platform {
namespace {

std::string name_of(DWORD vk) {
    if (vk >= 'A' && vk <= 'Z') return std::string(1, static_cast<char>('a' + (vk - 'A')));
    if (vk >= '0' && vk <= '9') return std::string(1, static_cast<char>(vk));
    if (vk >= VK_F1 && vk <= VK_F24) return "f" + std::to_string(vk - VK_F1 + 1);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return "num" + std::to_string(vk - VK_NUMPAD0);
    switch (vk) {
        case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: return "ctrl";
        case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: return "shift";
        case VK_MENU: case VK_LMENU: case VK_RMENU: return "alt";
        case VK_LWIN: case VK_RWIN: return "windows";
        case VK_UP: return "up";
        case VK_DOWN: return "down";
        case VK_LEFT: return "left";
        case VK_RIGHT: return "right";
        case VK_SPACE: return "space";
        case VK_RETURN: return "enter";
        case VK_TAB: return "tab";
        case VK_ESCAPE: return "esc";
        case VK_BACK: return "backspace";
        case VK_INSERT: return "insert";
        case VK_DELETE: return "delete";
        case VK_HOME: return "home";
        case VK_END: return "end";
        case VK_PRIOR: return "page_up";
        case VK_NEXT: return "page_down";
        case VK_CAPITAL: return "caps_lock";
        case VK_NUMLOCK: return "num_lock";
        case VK_SCROLL: return "scroll_lock";
        case VK_SNAPSHOT: return "print_screen";
        case VK_PAUSE: return "pause";
        case VK_APPS: return "menu";
        case VK_OEM_MINUS: return "-";
        case VK_OEM_PLUS: return "=";
        case VK_OEM_4: return "[";
        case VK_OEM_6: return "]";
        case VK_OEM_1: return ";";
        case VK_OEM_7: return "'";
        case VK_OEM_COMMA: return ",";
        case VK_OEM_PERIOD: return ".";
        case VK_OEM_2: return "/";
        case VK_OEM_5: return "\\";
        case VK_OEM_3: return "`";
        case VK_ADD: return "num_add";
        case VK_SUBTRACT: return "num_subtract";
        case VK_MULTIPLY: return "num_multiply";
        case VK_DIVIDE: return "num_divide";
        case VK_DECIMAL: return "num_decimal";
        default: return {};
    }
}

bool is_modifier(DWORD vk) {
    switch (vk) {
        case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL:
        case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT:
        case VK_MENU: case VK_LMENU: case VK_RMENU:
        case VK_LWIN: case VK_RWIN: return true;
        default: return false;
    }
}

bool down(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

// The modifiers held now. A release that the hook never saw (the secure
// desktop of Ctrl+Alt+Del takes the keyboard) cannot leave one held. While
// AltGr is down, the system's Ctrl and Alt state includes its made-up left
// Ctrl and the right Alt: then only a real Ctrl (the right one, or a left one
// pressed by hand) and the left Alt count.
unsigned held_modifiers(bool altgr, bool real_left_ctrl) {
    unsigned bits = 0;
    if (altgr) {
        if (down(VK_RCONTROL) || (real_left_ctrl && down(VK_LCONTROL))) bits |= 1u;
        if (down(VK_LMENU)) bits |= 4u;
    } else {
        if (down(VK_CONTROL)) bits |= 1u;
        if (down(VK_MENU)) bits |= 4u;
    }
    if (down(VK_SHIFT)) bits |= 2u;
    if (down(VK_LWIN) || down(VK_RWIN)) bits |= 8u;
    return bits;
}

// The left Ctrl that Windows makes up in front of AltGr's right Alt.
constexpr DWORD ALTGR_CTRL_SCAN_CODE = 0x21D;
bool is_altgr_ctrl(const KBDLLHOOKSTRUCT& key) {
    return key.vkCode == VK_LCONTROL && key.scanCode == ALTGR_CTRL_SCAN_CODE;
}

class HookKeyObserver;
// The observer whose thread installed the hook: the hook procedure runs on
// that same thread.
thread_local HookKeyObserver* t_observer = nullptr;

class HookKeyObserver final : public KeyObserver {
public:
    ~HookKeyObserver() override { stop(); }

    bool start(std::function<void(const KeyEvent&)> on_event) override {
        stop();
        on_event_ = std::move(on_event);
        state_ = State::starting;
        thread_ = std::thread([this] { run(); });
        std::unique_lock lock(mutex_);
        state_changed_.wait(lock, [&] { return state_ != State::starting; });
        if (state_ != State::hooked) {
            lock.unlock();
            thread_.join();
            return false;
        }
        return true;
    }

    void stop() override {
        if (!thread_.joinable()) return;
        PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
        thread_.join();
        state_ = State::idle;
    }

private:
    enum class State { idle, starting, hooked, failed };

    static constexpr const wchar_t* WINDOW_CLASS = L"OrbaluneKeyHookWindow";
    static constexpr UINT_PTR REINSTALL_TIMER = 1;
    static constexpr UINT REINSTALL_PERIOD_MS = 30 * 1000;

    void run() {
        t_observer = this;
        thread_id_ = GetCurrentThreadId();
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        MSG msg;
        // Makes the thread's message queue before anyone posts to it.
        PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
        hook_ = install();
        {
            std::lock_guard lock(mutex_);
            state_ = hook_ != nullptr ? State::hooked : State::failed;
        }
        state_changed_.notify_all();
        if (hook_ == nullptr) return;
        HWND window = make_notification_window();
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (window != nullptr) {
            KillTimer(window, REINSTALL_TIMER);
            WTSUnRegisterSessionNotification(window);
            DestroyWindow(window);
        }
        UnhookWindowsHookEx(hook_);
        hook_ = nullptr;
    }

    static HHOOK install() {
        return SetWindowsHookExW(WH_KEYBOARD_LL, &HookKeyObserver::hook_proc,
                                 GetModuleHandleW(nullptr), 0);
    }

    // A fresh hook first, then the old one goes: no key is missed between
    // them, and none is seen twice (the hooks run only while this thread
    // waits for messages).
    void reinstall() {
        HHOOK fresh = install();
        if (fresh == nullptr) return;  // keep the old one, which may still live
        UnhookWindowsHookEx(hook_);
        hook_ = fresh;
    }

    // A hidden top-level window (a message-only one would not get the power
    // broadcast) that hears of session unlock and resume, with the timer.
    HWND make_notification_window() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &HookKeyObserver::window_proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = WINDOW_CLASS;
        RegisterClassW(&wc);  // fails harmlessly when a second observer registers it again
        HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, WINDOW_CLASS, L"", WS_POPUP, 0, 0, 0, 0,
                                      nullptr, nullptr, wc.hInstance, nullptr);
        if (window == nullptr) return nullptr;
        WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION);
        SetTimer(window, REINSTALL_TIMER, REINSTALL_PERIOD_MS, nullptr);
        return window;
    }

    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
        const bool unlocked = message == WM_WTSSESSION_CHANGE && w == WTS_SESSION_UNLOCK;
        const bool resumed = message == WM_POWERBROADCAST &&
                             (w == PBT_APMRESUMEAUTOMATIC || w == PBT_APMRESUMESUSPEND);
        const bool timer = message == WM_TIMER && w == REINSTALL_TIMER;
        if ((unlocked || resumed || timer) && t_observer != nullptr && t_observer->hook_ != nullptr)
            t_observer->reinstall();
        if (resumed) return TRUE;
        // A polite kill sends WM_CLOSE to every top-level window: the whole
        // application ends in order instead of the hook losing its window.
        if (message == WM_CLOSE) {
            request_quit();
            return 0;
        }
        return DefWindowProcW(window, message, w, l);
    }

    static LRESULT CALLBACK hook_proc(int code, WPARAM message, LPARAM data) {
        if (code == HC_ACTION && t_observer != nullptr) {
            const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
            const bool pressed = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
            // No exception may unwind into the system's call of this hook.
            try {
                t_observer->on_hook_key(*key, pressed);
            } catch (...) {
            }
        }
        return CallNextHookEx(nullptr, code, message, data);
    }

    // Runs on the observer's thread, in the hook.
    void on_hook_key(const KBDLLHOOKSTRUCT& key, bool pressed) {
        if (is_altgr_ctrl(key)) {
            altgr_ctrl_down_ = pressed;
            return;  // not a key the user pressed
        }
        const bool after_left_ctrl = previous_was_left_ctrl_press_ && key.time == previous_time_;
        previous_was_left_ctrl_press_ = key.vkCode == VK_LCONTROL && pressed;
        previous_time_ = key.time;
        if (key.vkCode == VK_LCONTROL) real_left_ctrl_down_ = pressed;
        if (key.vkCode == VK_RMENU) {
            // The right Alt is AltGr when the made-up Ctrl came before it.
            if (pressed && (altgr_ctrl_down_ || after_left_ctrl)) {
                altgr_down_ = true;
                if (after_left_ctrl) real_left_ctrl_down_ = false;
            }
            if (altgr_down_) {
                if (!pressed) altgr_down_ = false;
                on_event_(KeyEvent{std::string(), pressed, std::nullopt});
                return;
            }
        }
        KeyEvent event{name_of(key.vkCode), pressed, std::nullopt};
        if (!is_modifier(key.vkCode)) event.modifiers = held_modifiers(altgr_down_, real_left_ctrl_down_);
        on_event_(event);
    }

    std::function<void(const KeyEvent&)> on_event_;
    std::thread thread_;
    DWORD thread_id_ = 0;
    HHOOK hook_ = nullptr;  // touched by the observer thread only
    // AltGr state, seen by the hook (the observer thread) only.
    bool altgr_ctrl_down_ = false;
    bool altgr_down_ = false;
    bool real_left_ctrl_down_ = false;
    bool previous_was_left_ctrl_press_ = false;
    DWORD previous_time_ = 0;  // of the previous key event
    std::mutex mutex_;
    std::condition_variable state_changed_;
    State state_ = State::idle;
};

}  // namespace

std::unique_ptr<KeyObserver> make_key_observer() { return std::make_unique<HookKeyObserver>(); }

}  // namespace orbalune::platform
