// The desktop change watcher against the real Win32 API (run under Wine in
// CI): the foreground hook fires for a window brought to the front, and the
// display-change window receives a WM_DISPLAYCHANGE broadcast, for each of
// several watchers in one process.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/desktop_events.h"
#include "platform/quit_signal.h"
#include "support/win32/message_pump.h"

namespace orbalune::platform {
namespace {
using namespace std::chrono_literals;

using orbalune::testing::pump_until;

TEST(Win32DesktopEvents, ForegroundChangesAndDisplayChangesAreReported) {
    std::atomic<int> foreground{0}, monitors{0}, beside{0};
    auto events = make_desktop_events();
    ASSERT_TRUE(events->start([&](DesktopChange change) {
        (change == DesktopChange::foreground ? foreground : monitors)++;
    }));
    // A second watcher in the same process (the system widget's beside the
    // application's) hears the same changes.
    auto second_watcher = make_desktop_events();
    ASSERT_TRUE(second_watcher->start([&](DesktopChange change) {
        if (change == DesktopChange::foreground) beside++;
    }));

    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrbaluneEventsTestWindow";
    RegisterClassW(&wc);
    HWND first = CreateWindowExW(0, wc.lpszClassName, L"first", WS_POPUP | WS_VISIBLE, 10, 20, 300, 200,
                                 nullptr, nullptr, wc.hInstance, nullptr);
    HWND second = CreateWindowExW(0, wc.lpszClassName, L"second", WS_POPUP | WS_VISIBLE, 40, 60, 300,
                                  200, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    pump_until([] { return false; }, 300ms);  // what creating them caused
    for (HWND target : {first, second, first}) {
        foreground = 0;
        beside = 0;
        SetForegroundWindow(target);
        EXPECT_TRUE(pump_until(
            [&] { return foreground > 0 && beside > 0 && GetForegroundWindow() == target; }, 5s));
        pump_until([] { return false; }, 200ms);
    }

    // What the system sends when the display settings change.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768), SMTO_ABORTIFHUNG,
                        2000, &result);
    EXPECT_TRUE(pump_until([&] { return monitors > 0; }, 5s));

    events->stop();
    second_watcher->stop();
    const int after = foreground;
    SetForegroundWindow(first);
    pump_until([] { return false; }, 300ms);
    EXPECT_EQ(foreground, after);  // nothing after stop
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST(Win32DesktopEvents, CloseMessageAsksTheApplicationToQuitAndKeepsWatching) {
    std::atomic<int> monitors{0};
    auto events = make_desktop_events();
    ASSERT_TRUE(events->start([&](DesktopChange change) {
        if (change == DesktopChange::monitors) ++monitors;
    }));
    HWND window = FindWindowW(L"OrbaluneDesktopEvents", nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(quit_signal_received());
    // What taskkill without /F sends.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(pump_until([] { return quit_signal_received(); }, 5s));
    EXPECT_TRUE(IsWindow(window));
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768), SMTO_ABORTIFHUNG,
                        2000, &result);
    EXPECT_TRUE(pump_until([&] { return monitors > 0; }, 5s));
    events->stop();
}

TEST(Win32DesktopEvents, StopsCleanlyAndStartsAgain) {
    auto events = make_desktop_events();
    events->stop();  // never started
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(events->start([](DesktopChange) {}));
        events->stop();
    }
}

}  // namespace
}  // namespace orbalune::platform
