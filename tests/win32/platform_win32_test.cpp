// The Win32 backend against the real Win32 API (run under Wine in CI).
#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "config/settings.h"
#include "detect/fullscreen_detector.h"
#include "platform/autostart.h"
#include "platform/click_through.h"
#include "platform/desktop.h"
#include "platform/overlay_window.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "platform/win32/instance_name_win32.h"
#include "platform/utf8_path.h"
#include "support/test_env.h"

namespace orbalune::platform {
namespace {

// Two variables set for one test.
struct ScopedEnvPair {
    ScopedEnvPair(std::pair<std::string, std::string> a, std::pair<std::string, std::string> b)
        : first(a.first, a.second), second(b.first, b.second) {}
    testing::ScopedEnv first, second;
};

TEST(Win32SingleInstance, SecondCreateSeesTheFirst) {
    const std::string name = "OrbaluneTest" + std::to_string(GetCurrentProcessId());
    EXPECT_FALSE(is_already_running(name, {}));
    EXPECT_TRUE(is_already_running(name, {}));
}

TEST(Win32SingleInstance, MutexWeMayNotOpenMeansAnotherInstance) {
    // The mutex of an elevated first instance: it exists, and its empty
    // access list refuses an ordinary process.
    const std::string name = "OrbaluneTestDenied" + std::to_string(GetCurrentProcessId());
    SECURITY_DESCRIPTOR descriptor;
    ASSERT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
    ACL empty_acl;
    ASSERT_TRUE(InitializeAcl(&empty_acl, sizeof empty_acl, ACL_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&descriptor, TRUE, &empty_acl, FALSE));
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    const std::wstring wide = instance_name(name, {});
    HANDLE first = CreateMutexW(&attributes, FALSE, wide.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(is_already_running(name, {}));
    CloseHandle(first);
}

// Whether the object's access list names this user: an explicit one, so an
// elevated instance's objects stay open to the same user's ordinary
// processes.
bool grants_the_user(HANDLE object) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(object, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                        &descriptor) != ERROR_SUCCESS)
        return false;
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    char buffer[256];
    DWORD size = sizeof buffer;
    GetTokenInformation(token, TokenUser, buffer, size, &size);
    CloseHandle(token);
    PSID user = reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid;
    bool found = false;
    for (DWORD i = 0; dacl != nullptr && i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (GetAce(dacl, i, &ace) && static_cast<ACE_HEADER*>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE &&
            EqualSid(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart, user))
            found = true;
    }
    LocalFree(descriptor);
    return found;
}

TEST(Win32SingleInstance, MutexAndShowEventGrantTheUserExplicitly) {
    const std::string name = "OrbaluneTestAccess" + std::to_string(GetCurrentProcessId());
    const std::wstring wide = instance_name(name, {});
    EXPECT_FALSE(is_already_running(name, {}));
    HANDLE mutex = OpenMutexW(READ_CONTROL, FALSE, wide.c_str());
    ASSERT_NE(mutex, nullptr);
    EXPECT_TRUE(grants_the_user(mutex));
    CloseHandle(mutex);
    auto listening = listen_for_instance_requests(name, {}, {});
    ASSERT_NE(listening, nullptr);
    HANDLE event = OpenEventW(READ_CONTROL, FALSE, (wide + L".Show").c_str());
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(grants_the_user(event));
    CloseHandle(event);
}

TEST(Win32Autostart, WritesQuotedPathAndDeletes) {
    const std::string name = "OrbaluneTest" + std::to_string(GetCurrentProcessId());
    const std::filesystem::path exe = L"C:\\Program Files\\Orbalune App\\orbalune.exe";
    ASSERT_TRUE(set_autostart_entry(name, true, exe));
    EXPECT_EQ(read_autostart_entry(name), "\"C:\\Program Files\\Orbalune App\\orbalune.exe\" --autostart");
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
    // The owner's program, as the detector matches shell processes by it.
    EXPECT_EQ(info->process_name, "win32_platform_win32_test.exe");

    ShowWindow(hwnd, SW_MINIMIZE);
    const auto minimised = make_desktop()->foreground_window();
    if (minimised && minimised->handle == info->handle) {
        EXPECT_EQ(minimised->minimized, true);
    }
    DestroyWindow(hwnd);
}

TEST(Win32ClickThrough, TopmostIsAskedForAgainOnlyOnceItWasLost) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrbaluneClickThroughTestWindow";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"widget", WS_POPUP | WS_VISIBLE, 10, 20, 190,
                                156, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    const auto handle = reinterpret_cast<std::uintptr_t>(hwnd);
    auto ex_style = [&] { return GetWindowLongPtrW(hwnd, GWL_EXSTYLE); };
    ASSERT_TRUE(set_click_through(handle, true));
    EXPECT_NE(ex_style() & WS_EX_TOPMOST, 0);
    EXPECT_NE(ex_style() & WS_EX_TRANSPARENT, 0);
    EXPECT_TRUE(set_click_through(handle, true));  // nothing to change: no call needed
    // Another program pushes it out of the topmost band: the next redraw
    // brings it back; move mode takes clicks again.
    SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(ex_style() & WS_EX_TOPMOST, 0);
    EXPECT_TRUE(set_click_through(handle, true));
    EXPECT_NE(ex_style() & WS_EX_TOPMOST, 0);
    EXPECT_TRUE(set_click_through(handle, false));
    EXPECT_EQ(ex_style() & WS_EX_TRANSPARENT, 0);
    EXPECT_NE(ex_style() & WS_EX_TOPMOST, 0);
    DestroyWindow(hwnd);
}

TEST(Win32Paths, LogGoesToTheLocalDataFolderAndSettingsStayRoaming) {
    testing::TempDir roaming, local;
    const std::string local_name = local.path().string() + "\\J\xc3\xbcrgen";
    ScopedEnvPair env{{"APPDATA", roaming.path().string()}, {"LOCALAPPDATA", local_name}};
    EXPECT_EQ(local_app_data_dir(), path_from_utf8(local_name));
    EXPECT_EQ(log_file_path(), path_from_utf8(local_name) / "Orbalune" / "orbalune.log");
    EXPECT_EQ(settings_dir_path(), roaming.path() / "Orbalune");
    // Without a local folder the log goes beside the settings.
    testing::ScopedEnv no_local("LOCALAPPDATA", std::nullopt);
    EXPECT_EQ(log_file_path(), roaming.path() / "Orbalune" / "orbalune.log");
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

TEST(Win32Paths, ReplaceWaitsForAProgramHoldingTheFile) {
    testing::TempDir dir;
    const auto file = dir.path() / "settings.json";
    ASSERT_TRUE(write_file_atomically(file, "old"));
    // Another program (a virus scanner) opens the file without delete sharing,
    // so the rename is refused while it holds it.
    auto hold = [&](DWORD ms) {
        std::atomic<bool> opened{false};
        std::thread holder([&, ms] {
            HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            opened = true;
            if (h == INVALID_HANDLE_VALUE) return;
            Sleep(ms);
            CloseHandle(h);
        });
        while (!opened) Sleep(1);
        return holder;
    };

    std::thread brief = hold(100);
    EXPECT_TRUE(write_file_atomically(file, "new"));
    brief.join();
    EXPECT_EQ(testing::read_file(file), "new");

    // Held longer than the retries last: the save fails and leaves the file
    // as it was, with no temporary file behind.
    std::thread long_hold = hold(3000);
    EXPECT_FALSE(write_file_atomically(file, "newer"));
    long_hold.join();
    EXPECT_EQ(testing::read_file(file), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A window of this process's own class, pumped until the system has
// handled what the calls queued.
HWND make_window(DWORD style, const Rect& r) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrbaluneTestGameWindow";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"game", style, r.x, r.y, r.width, r.height,
                           nullptr, nullptr, wc.hInstance, nullptr);
}

void pump() {
    for (int i = 0; i < 20; ++i) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
}

TEST(Win32OverlayWindow, ShownWithoutTakingTheForeground) {
    const Rect monitor = make_desktop()->monitors().at(0).rect;
    HWND game = make_window(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {20, 20, 300, 200});
    ASSERT_NE(game, nullptr);
    SetForegroundWindow(game);
    pump();
    ASSERT_EQ(GetForegroundWindow(), game);

    HWND overlay = make_window(WS_POPUP, monitor);
    ASSERT_NE(overlay, nullptr);
    prepare_overlay_window({nullptr, reinterpret_cast<std::uintptr_t>(overlay)},
                           {monitor.x, monitor.y, monitor.width, monitor.height});
    pump();
    EXPECT_TRUE(IsWindowVisible(overlay));
    const LONG ex_style = GetWindowLongW(overlay, GWL_EXSTYLE);
    EXPECT_EQ(ex_style & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED),
              WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED);
    EXPECT_EQ(GetForegroundWindow(), game);
    DestroyWindow(overlay);
    DestroyWindow(game);
}

// The system's foreground window with monitors the test names: Wine sees the
// test desktop's monitors as one screen.
class ForegroundOnMonitors final : public Desktop {
public:
    explicit ForegroundOnMonitors(std::vector<MonitorInfo> monitors)
        : monitors_(std::move(monitors)) {}
    std::vector<MonitorInfo> monitors() override { return monitors_; }
    std::optional<ForegroundWindow> foreground_window() override {
        return system_->foreground_window();
    }
    std::optional<ForegroundWindow> window(std::uintptr_t handle) override {
        return system_->window(handle);
    }

private:
    std::vector<MonitorInfo> monitors_;
    std::unique_ptr<Desktop> system_ = make_desktop();
};

TEST(Win32Detector, FullscreenWindowOfOurOwnProcessIsNoGame) {
    HWND window = make_window(WS_POPUP | WS_VISIBLE, {0, 0, 400, 300});
    ASSERT_NE(window, nullptr);
    SetForegroundWindow(window);
    pump();
    RECT r;
    ASSERT_TRUE(GetWindowRect(window, &r));
    const Rect covered{r.left, r.top, r.right - r.left, r.bottom - r.top};
    // A monitor exactly under the window, and one beside it.
    auto desktop = std::make_shared<ForegroundOnMonitors>(std::vector<MonitorInfo>{
        {covered, true}, {{covered.x + covered.width, covered.y, 400, 300}, false}});
    const auto info = desktop->foreground_window();
    ASSERT_TRUE(info.has_value());
    ASSERT_EQ(info->handle, reinterpret_cast<std::uintptr_t>(window));
    EXPECT_EQ(info->process_id, static_cast<long>(GetCurrentProcessId()));

    FullscreenDetector detector(desktop);
    EXPECT_EQ(detector.get_fullscreen_monitor(), std::nullopt);
    // The same window from a process that is not ours fills monitor 0.
    detector.set_own_processes([] { return std::vector<long>{}; });
    EXPECT_EQ(detector.get_fullscreen_monitor(), 0);
    DestroyWindow(window);
}

}  // namespace
}  // namespace orbalune::platform
