#include <windows.h>
#include <sddl.h>

#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <thread>

#include "platform/single_instance.h"
#include "platform/win32/instance_name_win32.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {

std::wstring instance_name(const std::string& name, const std::filesystem::path& settings_dir) {
    std::uint32_t hash = 2166136261u;
    for (wchar_t c : settings_dir.lexically_normal().wstring()) {
        hash ^= static_cast<std::uint32_t>(std::towlower(c));
        hash *= 16777619u;
    }
    wchar_t hex[9];
    swprintf(hex, 9, L"%08x", hash);
    return widen(name) + L"." + hex;
}

namespace {

constexpr DWORD MAX_REQUEST = 64 * 1024;
// A sender that connects and then says nothing holds the listener this long.
constexpr DWORD SENDER_TIMEOUT_MS = 2000;

// The auto-reset event a second launch sets; per session like the mutex.
std::wstring show_event_name(const std::string& name, const std::filesystem::path& settings_dir) {
    return instance_name(name, settings_dir) + L".Show";
}

// The command pipe. Pipe names are machine-wide: the session is part of it.
std::wstring pipe_name(const std::string& name, const std::filesystem::path& settings_dir) {
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return L"\\\\.\\pipe\\" + instance_name(name, settings_dir) + L"." + std::to_wstring(session) +
           L".Commands";
}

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

// Waits for an overlapped operation on `handle` for at most `limit` ms, or
// until `stop` (may be null) is set; cancels it when it did not complete.
// The bytes moved, or nothing.
std::optional<DWORD> finish_overlapped(HANDLE handle, OVERLAPPED& overlapped, BOOL started, HANDLE stop,
                                       DWORD limit) {
    DWORD moved = 0;
    if (!started && GetLastError() != ERROR_IO_PENDING) return std::nullopt;
    if (!started) {
        const HANDLE handles[2] = {overlapped.hEvent, stop};
        const DWORD waited = WaitForMultipleObjects(stop != nullptr ? 2 : 1, handles, FALSE, limit);
        if (waited != WAIT_OBJECT_0) {
            CancelIoEx(handle, &overlapped);
            GetOverlappedResult(handle, &overlapped, &moved, TRUE);
            return std::nullopt;
        }
    }
    if (!GetOverlappedResult(handle, &overlapped, &moved, FALSE)) return std::nullopt;
    return moved;
}

// One line (without its line break) read within `limit` ms; end of input
// ends it too.
std::optional<std::string> read_line(HANDLE pipe, HANDLE stop, DWORD limit) {
    const ULONGLONG deadline = GetTickCount64() + limit;
    std::string line;
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::optional<std::string> result;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline || line.size() > MAX_REQUEST) break;
        char bytes[4096];
        ResetEvent(overlapped.hEvent);
        const BOOL started = ReadFile(pipe, bytes, sizeof bytes, nullptr, &overlapped);
        const auto n = finish_overlapped(pipe, overlapped, started, stop, static_cast<DWORD>(deadline - now));
        if (!n || *n == 0) {
            if (!line.empty() && GetLastError() == ERROR_BROKEN_PIPE) result = line;
            break;
        }
        line.append(bytes, *n);
        if (const auto end = line.find('\n'); end != std::string::npos) {
            line.resize(end);
            result = line;
            break;
        }
    }
    CloseHandle(overlapped.hEvent);
    return result;
}

bool write_all(HANDLE pipe, const std::string& data, HANDLE stop, DWORD limit) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const BOOL started =
        WriteFile(pipe, data.data(), static_cast<DWORD>(data.size()), nullptr, &overlapped);
    const auto n = finish_overlapped(pipe, overlapped, started, stop, limit);
    CloseHandle(overlapped.hEvent);
    return n && *n == data.size();
}

class PipeInstanceRequests final : public InstanceRequests {
public:
    PipeInstanceRequests(HANDLE event, HANDLE pipe, InstanceRequestHandlers handlers)
        : event_(event), pipe_(pipe), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          handlers_(std::move(handlers)) {
        if (event_ != nullptr)
            show_thread_ = std::thread([this] {
                const HANDLE handles[2] = {stop_, event_};
                while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
                    if (handlers_.on_show) handlers_.on_show();
            });
        if (pipe_ != INVALID_HANDLE_VALUE) pipe_thread_ = std::thread([this] { serve(); });
    }
    ~PipeInstanceRequests() override {
        SetEvent(stop_);
        if (show_thread_.joinable()) show_thread_.join();
        if (pipe_thread_.joinable()) pipe_thread_.join();
        CloseHandle(stop_);
        if (event_ != nullptr) CloseHandle(event_);
        if (pipe_ != INVALID_HANDLE_VALUE) CloseHandle(pipe_);
    }

private:
    // One sender at a time on the one pipe instance: later ones wait for it
    // (WaitNamedPipe), so requests are answered in the order they came.
    void serve() {
        OVERLAPPED overlapped{};
        overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        for (;;) {
            ResetEvent(overlapped.hEvent);
            const BOOL started = ConnectNamedPipe(pipe_, &overlapped);
            bool connected = GetLastError() == ERROR_PIPE_CONNECTED;
            if (!connected) {
                if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0) break;
                connected = finish_overlapped(pipe_, overlapped, started, stop_, INFINITE).has_value();
            }
            if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0) break;
            if (connected) {
                if (const auto line = read_line(pipe_, stop_, SENDER_TIMEOUT_MS); line && handlers_.on_command) {
                    if (write_all(pipe_, handlers_.on_command(*line) + "\n", stop_, SENDER_TIMEOUT_MS))
                        FlushFileBuffers(pipe_);
                }
            }
            DisconnectNamedPipe(pipe_);
        }
        CloseHandle(overlapped.hEvent);
    }

    HANDLE event_;
    HANDLE pipe_;
    HANDLE stop_;
    InstanceRequestHandlers handlers_;
    std::thread show_thread_, pipe_thread_;
};

}  // namespace

bool is_already_running(const std::string& name, const std::filesystem::path& settings_dir) {
    // The handle is never closed: the mutex marks this instance while it lives.
    UserAccess access;
    HANDLE mutex = CreateMutexW(access.get(), FALSE, instance_name(name, settings_dir).c_str());
    const DWORD error = GetLastError();
    if (mutex != nullptr) return error == ERROR_ALREADY_EXISTS;
    // The mutex exists but we may not open it: an elevated first instance
    // made it, and its mutex denies our ordinary token.
    return error == ERROR_ACCESS_DENIED;
}

bool instance_lock_held(const std::string& name, const std::filesystem::path& settings_dir) {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, instance_name(name, settings_dir).c_str());
    if (mutex != nullptr) {
        CloseHandle(mutex);
        return true;
    }
    return GetLastError() == ERROR_ACCESS_DENIED;
}

bool ask_running_instance_to_show(const std::string& name, const std::filesystem::path& settings_dir) {
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, show_event_name(name, settings_dir).c_str());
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

std::optional<std::string> send_instance_request(const std::string& name,
                                                 const std::filesystem::path& settings_dir,
                                                 const std::string& request,
                                                 std::chrono::milliseconds limit) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limit.count());
    const std::wstring path = pipe_name(name, settings_dir);
    HANDLE pipe = INVALID_HANDLE_VALUE;
    for (;;) {
        pipe = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) break;
        // Busy with another sender: wait for our turn.
        const ULONGLONG now = GetTickCount64();
        if (GetLastError() != ERROR_PIPE_BUSY || now >= deadline) return std::nullopt;
        WaitNamedPipeW(path.c_str(), static_cast<DWORD>(deadline - now));
    }
    std::optional<std::string> reply;
    const ULONGLONG now = GetTickCount64();
    const DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
    if (write_all(pipe, request + "\n", nullptr, left)) {
        const ULONGLONG after = GetTickCount64();
        reply = read_line(pipe, nullptr, after < deadline ? static_cast<DWORD>(deadline - after) : 0);
    }
    CloseHandle(pipe);
    return reply;
}

std::unique_ptr<InstanceRequests> listen_for_instance_requests(const std::string& name,
                                                               const std::filesystem::path& settings_dir,
                                                               InstanceRequestHandlers handlers) {
    UserAccess access;
    HANDLE event = CreateEventW(access.get(), FALSE, FALSE, show_event_name(name, settings_dir).c_str());
    // The first instance of that name, or none: a pipe that another process
    // made first is not ours to serve.
    HANDLE pipe = CreateNamedPipeW(pipe_name(name, settings_dir).c_str(),
                                   PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                   PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                   1, MAX_REQUEST, MAX_REQUEST, 0, access.get());
    if (event == nullptr && pipe == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<PipeInstanceRequests>(event, pipe, std::move(handlers));
}

}  // namespace orbalune::platform
