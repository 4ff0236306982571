// The process snapshot finds a program that the test starts, by its image
// name and in any case, and no longer once it has ended.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/process_match.h"
#include "platform/process_list.h"

namespace orbalune {
namespace {

TEST(Win32ProcessSnapshot, FindsAStartedProgramUntilItEnds) {
    wchar_t command[] = L"C:\\windows\\system32\\cmd.exe /c exit";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Held suspended so that it is surely still there when the list is read.
    ASSERT_TRUE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE,
                               CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi));
    const auto processes = platform::running_processes();
    ASSERT_TRUE(processes.has_value());
    EXPECT_TRUE(process_list_contains(*processes, "cmd.exe"));
    EXPECT_TRUE(is_process_running("CMD.EXE"));
    EXPECT_FALSE(is_process_running("cmd"));  // the whole image name only

    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_FALSE(is_process_running("cmd.exe"));
}

}  // namespace
}  // namespace orbalune
