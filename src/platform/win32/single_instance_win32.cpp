#include <windows.h>
#include <sddl.h>

#include <thread>

#include "platform/single_instance.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {
namespace {

// The auto-reset event a second launch sets; per session like the mutex.
std::wstring show_event_name(const std::string& name) { return widen(name + ".Show"); }

// The access the mutex and the show event are made with: full access for
// the signed-in user's SID (and the system) whether this instance runs
// elevated or not, at medium integrity, so that an ordinary second launch
// of the same user still sees the mutex and can set the event of an
// elevated first instance. Without it they take the token's default, which
// for an elevated token leaves the user's ordinary processes out.
class UserAccess {
public:
    UserAccess() {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return;
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::wstring sid;
        if (size != 0) {
            std::string buffer(size, '\0');
            if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
                wchar_t* text = nullptr;
                if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
                    sid = text;
                    LocalFree(text);
                }
            }
        }
        CloseHandle(token);
        if (sid.empty()) return;
        const std::wstring sddl = L"D:P(A;;GA;;;" + sid + L")(A;;GA;;;SY)S:(ML;;NW;;;ME)";
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                  &descriptor_, nullptr))
            descriptor_ = nullptr;
        attributes_.lpSecurityDescriptor = descriptor_;
    }
    ~UserAccess() {
        if (descriptor_ != nullptr) LocalFree(descriptor_);
    }
    UserAccess(const UserAccess&) = delete;
    UserAccess& operator=(const UserAccess&) = delete;
    // The attributes, or null (the token's default) when they could not be made.
    SECURITY_ATTRIBUTES* get() { return descriptor_ != nullptr ? &attributes_ : nullptr; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
};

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
    UserAccess access;
    HANDLE mutex = CreateMutexW(access.get(), FALSE, widen(name).c_str());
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
    UserAccess access;
    HANDLE event = CreateEventW(access.get(), FALSE, FALSE, show_event_name(name).c_str());
    if (event == nullptr) return nullptr;
    return std::make_unique<EventShowRequests>(event, std::move(on_request));
}

}  // namespace orbalune::platform
