#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/desktop_events.h"
#include "platform/environment.h"
#include "platform/quit_signal.h"

namespace orbalune::platform {
namespace {

// WinEvent callbacks carry no context pointer. Out-of-context hooks call
// back on the thread that set them, and each watcher has a thread of its
// own: the watcher is found through its thread, so that several (the
// application's and the system widget's) run side by side.
thread_local class Win32DesktopEvents* t_current = nullptr;

constexpr const wchar_t* WINDOW_CLASS = L"OrbaluneDesktopEvents";

class Win32DesktopEvents final : public DesktopEvents {
public:
    ~Win32DesktopEvents() override { stop(); }

    bool start(std::function<void(DesktopChange)> on_change) override {
        stop();
        on_change_ = std::move(on_change);
        started_ = false;
        failed_ = false;
        thread_ = std::thread([this] { run(); });
        // Wait until the thread has its hooks and window (or failed).
        std::unique_lock lock(state_mutex_);
        state_changed_.wait(lock, [this] { return started_ || failed_; });
        if (failed_) {
            lock.unlock();
            thread_.join();
            return false;
        }
        return true;
    }

    void stop() override {
        if (thread_.joinable()) {
            PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
            thread_.join();
        }
    }

    void report(DesktopChange change) {
        if (on_change_) on_change_(change);
    }

    void set_own_processes(std::function<std::vector<long>()> own) override {
        own_processes_ = std::move(own);
    }

private:
    // Runs on the watcher's thread (out-of-context hooks come through its
    // message loop).
    static void CALLBACK on_win_event(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child,
                                      DWORD, DWORD) {
        if (event == EVENT_OBJECT_LOCATIONCHANGE &&
            (object != OBJID_WINDOW || child != CHILDID_SELF || hwnd != GetForegroundWindow()))
            return;
        Win32DesktopEvents* self = t_current;
        if (self == nullptr) return;
        const HWND foreground = GetForegroundWindow();
        // Focus moves within windows all the time: it counts only when it
        // brought another foreground window (the one sign of a foreground
        // change where EVENT_SYSTEM_FOREGROUND is not sent, as under Wine).
        if (event == EVENT_OBJECT_FOCUS && foreground == self->last_foreground_) return;
        self->last_foreground_ = foreground;
        if (event != EVENT_OBJECT_LOCATIONCHANGE) self->watch_location_of(foreground);
        self->report(DesktopChange::foreground);
    }

    bool is_own_process(DWORD process) const {
        if (process == GetCurrentProcessId()) return true;
        if (!own_processes_) return false;
        for (long id : own_processes_())
            if (static_cast<DWORD>(id) == process) return true;
        return false;
    }

    // Hooks location changes in the foreground window's process only (the
    // hook of the previous one goes), and none while ours is in front.
    // Watcher's thread.
    void watch_location_of(HWND foreground) {
        // Benchmark switch (bench/pointer_motion_bench.sh): one hook for
        // every process of the session, as before the per-process hook, so
        // that the two can be compared in one run.
        static const bool session_wide =
            environment_variable("ORBALUNE_BENCH_SESSION_LOCATION_HOOK").value_or("") == "1";
        if (session_wide) {
            if (location_hook_ == nullptr)
                location_hook_ = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE,
                                                 nullptr, on_win_event, 0, 0, WINEVENT_OUTOFCONTEXT);
            return;
        }
        DWORD process = 0;
        if (foreground != nullptr) GetWindowThreadProcessId(foreground, &process);
        if (process != 0 && is_own_process(process)) process = 0;
        if (process == location_process_ && (process == 0 || location_hook_ != nullptr)) return;
        if (location_hook_ != nullptr) UnhookWinEvent(location_hook_);
        location_hook_ = nullptr;
        location_process_ = process;
        if (process != 0)
            location_hook_ = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE,
                                             nullptr, on_win_event, process, 0,
                                             WINEVENT_OUTOFCONTEXT);
    }

    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
        if (message == WM_DISPLAYCHANGE) {
            auto* self = reinterpret_cast<Win32DesktopEvents*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            if (self != nullptr) self->report(DesktopChange::monitors);
            return 0;
        }
        // A polite kill (taskkill without /F) sends WM_CLOSE to every
        // top-level window: the application ends in order, and this window
        // stays until then.
        if (message == WM_CLOSE) {
            request_quit();
            return 0;
        }
        return DefWindowProcW(hwnd, message, w, l);
    }

    void run() {
        t_current = this;
        thread_id_ = GetCurrentThreadId();
        last_foreground_ = GetForegroundWindow();
        // Make the thread's message queue before anyone posts to it.
        MSG msg;
        PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);

        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = window_proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = WINDOW_CLASS;
        RegisterClassExW(&wc);  // fails harmlessly when already registered
        // A top-level window that is never shown: WM_DISPLAYCHANGE is a
        // broadcast, and broadcasts skip message-only windows.
        HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, WINDOW_CLASS, L"Orbalune display watch",
                                      WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
        HWINEVENTHOOK foreground = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND,
                                                   nullptr, on_win_event, 0, 0,
                                                   WINEVENT_OUTOFCONTEXT);
        HWINEVENTHOOK focus = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
                                              on_win_event, 0, 0, WINEVENT_OUTOFCONTEXT);
        watch_location_of(last_foreground_);
        if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        {
            std::lock_guard lock(state_mutex_);
            if (window == nullptr || foreground == nullptr)
                failed_ = true;
            else
                started_ = true;
        }
        state_changed_.notify_all();
        if (!failed_) {
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        if (location_hook_ != nullptr) UnhookWinEvent(location_hook_);
        location_hook_ = nullptr;
        location_process_ = 0;
        if (focus != nullptr) UnhookWinEvent(focus);
        if (foreground != nullptr) UnhookWinEvent(foreground);
        if (window != nullptr) DestroyWindow(window);
    }

    std::function<void(DesktopChange)> on_change_;
    std::thread thread_;
    std::atomic<DWORD> thread_id_{0};
    std::mutex state_mutex_;
    std::condition_variable state_changed_;
    bool started_ = false;
    bool failed_ = false;
    HWND last_foreground_ = nullptr;  // the watcher's thread only
    std::function<std::vector<long>()> own_processes_;
    HWINEVENTHOOK location_hook_ = nullptr;  // the watcher's thread only
    DWORD location_process_ = 0;             // whose locations it hears; 0: none
};

}  // namespace

std::unique_ptr<DesktopEvents> make_desktop_events() { return std::make_unique<Win32DesktopEvents>(); }

}  // namespace orbalune::platform
