#include <windows.h>

#include <thread>

#include "platform/single_instance.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {
namespace {

// The auto-reset event a second launch sets; per session like the mutex.
std::wstring show_event_name(const std::string& name) { return widen(name + ".Show"); }

class EventShowRequests final : public ShowRequests {
public:
    EventShowRequests(HANDLE event, std::function<void()> on_request)
        : event_(event), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        thread_ = std::thread([this, on_request = std::move(on_request)] {
            const HANDLE handles[2] = {stop_, event_};
            while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
                on_request();
        });
    }
    ~EventShowRequests() override {
        SetEvent(stop_);
        thread_.join();
        CloseHandle(stop_);
        CloseHandle(event_);
    }

private:
    HANDLE event_;
    HANDLE stop_;
    std::thread thread_;
};

}  // namespace

bool is_already_running(const std::string& name, const std::filesystem::path&) {
    // The handle is never closed: the mutex marks this instance while it lives.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, widen(name).c_str());
    const DWORD error = GetLastError();
    if (mutex != nullptr) return error == ERROR_ALREADY_EXISTS;
    // The mutex exists but we may not open it: an elevated first instance
    // made it, and its mutex denies our ordinary token.
    return error == ERROR_ACCESS_DENIED;
}

bool ask_running_instance_to_show(const std::string& name, const std::filesystem::path&) {
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, show_event_name(name).c_str());
    if (event == nullptr) return false;
    // This process was just started by the user and may hand the foreground
    // on: to the running instance, found by its hidden quit window, or to
    // whichever process takes it next when that window is not there yet.
    DWORD pid = 0;
    if (HWND listener = FindWindowW(L"OrbaluneQuitListener", nullptr))
        GetWindowThreadProcessId(listener, &pid);
    AllowSetForegroundWindow(pid != 0 ? pid : ASFW_ANY);
    const bool told = SetEvent(event) != 0;
    CloseHandle(event);
    return told;
}

std::unique_ptr<ShowRequests> listen_for_show_requests(const std::string& name,
                                                        const std::filesystem::path&,
                                                        std::function<void()> on_request) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, show_event_name(name).c_str());
    if (event == nullptr) return nullptr;
    return std::make_unique<EventShowRequests>(event, std::move(on_request));
}

}  // namespace orbalune::platform
