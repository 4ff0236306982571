// The Win32 backend against the real Win32 API (run under Wine in CI).
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/autostart.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "support/test_env.h"

namespace orbalune::platform {
namespace {

TEST(Win32SingleInstance, SecondCreateSeesTheFirst) {
    const std::string name = "OrbaluneTest" + std::to_string(GetCurrentProcessId());
    EXPECT_FALSE(is_already_running(name));
    EXPECT_TRUE(is_already_running(name));
}

TEST(Win32Autostart, WritesQuotedPathAndDeletes) {
    const std::string name = "OrbaluneTest" + std::to_string(GetCurrentProcessId());
    const std::filesystem::path exe = L"C:\\Program Files\\Orbalune App\\orbalune.exe";
    ASSERT_TRUE(set_autostart_entry(name, true, exe));
    EXPECT_EQ(read_autostart_entry(name), "\"C:\\Program Files\\Orbalune App\\orbalune.exe\"");
    ASSERT_TRUE(set_autostart_entry(name, false, exe));
    EXPECT_EQ(read_autostart_entry(name), std::nullopt);
    // Removing a value that is not there counts as removed.
    EXPECT_TRUE(set_autostart_entry(name, false, exe));
}

TEST(Win32Desktop, EnumeratesMonitorsWithOnePrimary) {
    const auto monitors = make_desktop()->monitors();
    ASSERT_FALSE(monitors.empty());
    int primaries = 0;
    for (const auto& m : monitors) {
        EXPECT_GT(m.rect.width, 0);
        EXPECT_GT(m.rect.height, 0);
        primaries += m.primary ? 1 : 0;
    }
    EXPECT_EQ(primaries, 1);
}

TEST(Win32Desktop, ForegroundQueryReportsOurWindow) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrbaluneTestWindow";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"test", WS_POPUP | WS_VISIBLE, 10, 20, 300,
                                200, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    SetForegroundWindow(hwnd);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);

    const auto info = make_desktop()->foreground_window();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->handle, reinterpret_cast<std::uintptr_t>(hwnd));
    EXPECT_EQ(info->class_name, "OrbaluneTestWindow");
    EXPECT_EQ(info->rect, (Rect{10, 20, 300, 200}));
    EXPECT_EQ(info->minimized, false);

    ShowWindow(hwnd, SW_MINIMIZE);
    const auto minimised = make_desktop()->foreground_window();
    if (minimised && minimised->handle == info->handle) {
        EXPECT_EQ(minimised->minimized, true);
    }
    DestroyWindow(hwnd);
}

TEST(Win32Paths, AtomicReplaceAndExecutablePath) {
    testing::TempDir dir;
    const auto file = dir.path() / "settings.json";
    ASSERT_TRUE(write_file_atomically(file, "old"));
    ASSERT_TRUE(write_file_atomically(file, "new text"));
    EXPECT_EQ(testing::read_file(file), "new text");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(executable_path().extension(), ".exe");
}

}  // namespace
}  // namespace orbalune::platform
