#include <windows.h>

#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "platform/child_process.h"
#include "platform/log.h"
#include "platform/win32/text_win32.h"

namespace orbalune::platform {
namespace {

// Quotes one argument so that CommandLineToArgvW (and the C runtime) gives
// it back unchanged: backslashes are doubled only before a quote.
std::wstring quote_argument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    for (size_t i = 0;; ++i) {
        size_t backslashes = 0;
        while (i < arg.size() && arg[i] == L'\\') {
            ++backslashes;
            ++i;
        }
        if (i == arg.size()) {
            out.append(backslashes * 2, L'\\');
            break;
        }
        if (arg[i] == L'"') {
            out.append(backslashes * 2 + 1, L'\\');
        } else {
            out.append(backslashes, L'\\');
        }
        out.push_back(arg[i]);
    }
    out.push_back(L'"');
    return out;
}

std::wstring command_line(const std::wstring& program, const std::vector<std::string>& arguments) {
    std::wstring line = quote_argument(program);
    for (const auto& a : arguments) line += L" " + quote_argument(widen(a));
    return line;
}

std::string last_error_text(const char* what) {
    const DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = std::string(what) + " failed (" + std::to_string(code) + ")";
    if (buffer != nullptr) {
        std::string message = narrow(buffer);
        LocalFree(buffer);
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
            message.pop_back();
        text += ": " + message;
    }
    return text;
}

// Says once per run that children may outlive the application; a child
// outside the job still runs.
void report_outside_job(const char* what) {
    static std::once_flag once;
    std::call_once(once, [&] {
        log_warning(last_error_text(what) + " (child processes may outlive the application)");
    });
}

// PROC_THREAD_ATTRIBUTE_JOB_LIST (Windows 10 1607 on), which the headers
// offer only to builds that require that version.
constexpr DWORD_PTR ATTRIBUTE_JOB_LIST = 0x0002000D;

// One CreateProcessW with an attribute list: the handles the child inherits
// (PROC_THREAD_ATTRIBUTE_HANDLE_LIST) and, when `job` is given, the job it
// starts in. False when the system refused; GetLastError tells why.
bool create_with_attributes(std::wstring& line, STARTUPINFOEXW& extended, DWORD flags,
                            std::vector<HANDLE>& inherit, HANDLE* job, PROCESS_INFORMATION& info) {
    const DWORD count = (inherit.empty() ? 0 : 1) + (job != nullptr ? 1 : 0);
    std::vector<unsigned char> attributes;
    LPPROC_THREAD_ATTRIBUTE_LIST list = nullptr;
    bool ready = count == 0;
    if (count != 0) {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, count, 0, &size);
        attributes.resize(size);
        list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
        if (size != 0 && InitializeProcThreadAttributeList(list, count, 0, &size)) {
            ready = (inherit.empty() ||
                     UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherit.data(),
                                               inherit.size() * sizeof(HANDLE), nullptr, nullptr)) &&
                    (job == nullptr || UpdateProcThreadAttribute(list, 0, ATTRIBUTE_JOB_LIST, job,
                                                                 sizeof(HANDLE), nullptr, nullptr));
        } else {
            list = nullptr;
        }
    }
    BOOL created = FALSE;
    if (ready) {
        extended.lpAttributeList = list;
        extended.StartupInfo.cb = list != nullptr ? sizeof extended : sizeof(STARTUPINFOW);
        if (list != nullptr) flags |= EXTENDED_STARTUPINFO_PRESENT;
        created = CreateProcessW(nullptr, line.data(), nullptr, nullptr, !inherit.empty(), flags,
                                 nullptr, nullptr, &extended.StartupInfo, &info);
    }
    const DWORD error = GetLastError();
    if (list != nullptr) DeleteProcThreadAttributeList(list);
    extended.lpAttributeList = nullptr;
    SetLastError(error);
    return created != FALSE;
}

// Starts the process inside the group's job from its first instruction
// (PROC_THREAD_ATTRIBUTE_JOB_LIST), so that no child is ever started
// suspended. Where the system cannot (before Windows 10 1607, or when this
// process's own job forbids it) the child starts suspended, is put in the job
// and then let run, so it cannot start a child of its own outside the job.
// The child inherits exactly `inherit` (PROC_THREAD_ATTRIBUTE_HANDLE_LIST),
// not every inheritable handle that another thread of ours holds at that
// moment, and the pointer shows no "starting" feedback for it
// (STARTF_FORCEOFFFEEDBACK).
PROCESS_INFORMATION create_in_group(std::wstring line, ChildGroup& group, STARTUPINFOW startup,
                                    std::vector<HANDLE> inherit) {
    startup.dwFlags |= STARTF_FORCEOFFFEEDBACK;
    STARTUPINFOEXW extended{};
    extended.StartupInfo = startup;
    const DWORD flags = CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT;
    PROCESS_INFORMATION info{};
    HANDLE job = static_cast<HANDLE>(group.native_handle());
    if (job != nullptr && create_with_attributes(line, extended, flags, inherit, &job, info)) {
        CloseHandle(info.hThread);
        return info;
    }
    if (!create_with_attributes(line, extended, flags | CREATE_SUSPENDED, inherit, nullptr, info))
        throw std::runtime_error(last_error_text("CreateProcess"));
    if (job == nullptr) {
        SetLastError(group.error());
        report_outside_job("Job object");
    } else if (!AssignProcessToJobObject(job, info.hProcess)) {
        // Windows 7 refuses when the application itself runs in a job that
        // allows no nesting.
        report_outside_job("AssignProcessToJobObject");
    }
    ResumeThread(info.hThread);
    CloseHandle(info.hThread);
    return info;
}

}  // namespace

ChildGroup::ChildGroup() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr) {
        error_ = GetLastError();
        return;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        // A job that does not kill its members on close holds nothing together.
        error_ = GetLastError();
        CloseHandle(job);
        return;
    }
    handle_ = job;
}

ChildGroup::~ChildGroup() {
    if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
}

ChildGroup& ChildGroup::application() {
    // Never closed by the program: the system closes it when the process
    // ends, however it ends, and that kills every child.
    static ChildGroup* group = new ChildGroup();
    return *group;
}

std::unique_ptr<ChildProcess> ChildProcess::spawn(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments,
                                                  ChildGroup& group) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    const PROCESS_INFORMATION info =
        create_in_group(command_line(program.wstring(), arguments), group, startup, {});
    std::unique_ptr<ChildProcess> child(new ChildProcess());
    child->id_ = static_cast<long>(info.dwProcessId);
    child->handle_ = info.hProcess;
    return child;
}

ChildProcess::~ChildProcess() {
    if (handle_ == nullptr) return;
    if (!exit_code()) {
        terminate();
        wait(std::chrono::seconds(2));
    }
    CloseHandle(static_cast<HANDLE>(handle_));
}

std::optional<int> ChildProcess::exit_code() {
    if (exit_code_ || handle_ == nullptr) return exit_code_;
    if (WaitForSingleObject(static_cast<HANDLE>(handle_), 0) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(static_cast<HANDLE>(handle_), &code);
        exit_code_ = static_cast<int>(code);
    }
    return exit_code_;
}

bool ChildProcess::alive() { return !exit_code().has_value(); }

void ChildProcess::terminate() {
    if (!exit_code()) TerminateProcess(static_cast<HANDLE>(handle_), 1);
}

bool ChildProcess::wait(std::chrono::milliseconds limit) {
    if (exit_code()) return true;
    WaitForSingleObject(static_cast<HANDLE>(handle_), static_cast<DWORD>(limit.count()));
    return exit_code().has_value();
}

long current_process_id() { return static_cast<long>(GetCurrentProcessId()); }

std::optional<CapturedRun> run_captured(const std::string& program,
                                        const std::vector<std::string>& arguments,
                                        std::chrono::milliseconds limit) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return std::nullopt;
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_end;
    startup.hStdError = nullptr;
    startup.hStdInput = nullptr;
    PROCESS_INFORMATION info{};
    try {
        info = create_in_group(command_line(widen(program), arguments), ChildGroup::application(),
                               startup, {write_end});
    } catch (const std::exception&) {
        CloseHandle(read_end);
        CloseHandle(write_end);
        return std::nullopt;
    }
    CloseHandle(write_end);

    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limit.count());
    CapturedRun result;
    bool finished = false;
    char buffer[4096];
    while (true) {
        // Drain what the pipe holds, then look at the process.
        DWORD available = 0;
        while (PeekNamedPipe(read_end, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            DWORD n = 0;
            if (!ReadFile(read_end, buffer, sizeof buffer, &n, nullptr) || n == 0) break;
            result.output.append(buffer, n);
        }
        if (finished) break;
        // One more drain after the end picks up the last output.
        if (WaitForSingleObject(info.hProcess, 10) == WAIT_OBJECT_0) finished = true;
        else if (GetTickCount64() >= deadline) break;
    }
    CloseHandle(read_end);
    if (!finished) {
        TerminateProcess(info.hProcess, 1);
        WaitForSingleObject(info.hProcess, 2000);
        CloseHandle(info.hProcess);
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    result.exit_code = static_cast<int>(code);
    return result;
}

std::optional<long> start_detached(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments) {
    std::wstring line = command_line(program.wstring(), arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_FORCEOFFFEEDBACK;
    PROCESS_INFORMATION info{};
    // Out of the job the caller may run in, when that job lets it go.
    constexpr DWORD FLAGS = DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT;
    BOOL created = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, FLAGS | CREATE_BREAKAWAY_FROM_JOB,
                                  nullptr, nullptr, &startup, &info);
    if (!created)
        created = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, FLAGS, nullptr, nullptr,
                                 &startup, &info);
    if (!created) return std::nullopt;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return static_cast<long>(info.dwProcessId);
}

bool process_running(long id) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) return false;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

}  // namespace orbalune::platform
