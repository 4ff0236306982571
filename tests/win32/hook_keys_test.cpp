// The low-level keyboard hook sees keys injected with SendInput, names them,
// passes them on, and drives the hotkey facility.
#include <windows.h>

#include <wtsapi32.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "controls/global_hotkeys.h"
#include "platform/global_keys.h"
#include "platform/quit_signal.h"

namespace orbalune {
namespace {
using namespace std::chrono_literals;

void send_key(WORD vk, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

// A key as a keyboard driver reports it: the virtual key with its scan code
// and, for right-hand keys, the extended flag.
// `time` is the event's time stamp (0: the system's clock).
void send_scan_key(WORD vk, WORD scan, bool extended, bool down, DWORD time = 0) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = scan;
    input.ki.time = time;
    input.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof input);
}

// AltGr as Windows delivers it: a made-up left Ctrl (scan code 0x21D), then
// the right Alt; released in the same order. In a remote session the made-up
// Ctrl has the plain scan code and only its time stamp, the right Alt's,
// tells it apart.
void altgr(bool down, bool remote = false) {
    const DWORD now = GetTickCount() + (down ? 0 : 7);
    send_scan_key(VK_LCONTROL, remote ? 0x1D : 0x21D, false, down, now);
    send_scan_key(VK_RMENU, 0x38, true, down, now);
}

// Types a combination: presses in order, releases in reverse.
void type(std::initializer_list<WORD> keys) {
    for (WORD vk : keys) send_key(vk, true);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) send_key(*it, false);
}

// Keeps this thread's messages flowing while waiting (the hook calls the
// injecting thread's own hook chain through the system).
bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

TEST(Win32KeyHook, SeesInjectedKeysWithTheirNames) {
    auto observer = platform::make_key_observer();
    std::mutex m;
    std::vector<std::pair<std::string, bool>> seen;
    ASSERT_TRUE(observer->start([&](const platform::KeyEvent& e) {
        std::lock_guard lock(m);
        seen.emplace_back(e.name, e.pressed);
    }));
    type({VK_LCONTROL, VK_LMENU, 'D'});
    type({VK_UP});
    const std::vector<std::pair<std::string, bool>> expected = {
        {"ctrl", true}, {"alt", true}, {"d", true}, {"d", false}, {"alt", false},
        {"ctrl", false}, {"up", true}, {"up", false}};
    EXPECT_TRUE(eventually([&] {
        std::lock_guard lock(m);
        return seen.size() >= expected.size();
    }));
    observer->stop();
    std::lock_guard lock(m);
    EXPECT_EQ(seen, expected);
}

TEST(Win32KeyHook, ReinstalledOnUnlockResumeAndTimerSeesEveryKeyOnce) {
    auto observer = platform::make_key_observer();
    std::mutex m;
    std::vector<std::pair<std::string, bool>> seen;
    ASSERT_TRUE(observer->start([&](const platform::KeyEvent& e) {
        std::lock_guard lock(m);
        seen.emplace_back(e.name, e.pressed);
    }));
    // The observer's hidden window, which hears of unlock and resume.
    HWND notify = nullptr;
    ASSERT_TRUE(eventually([&] {
        notify = FindWindowW(L"OrbaluneKeyHookWindow", nullptr);
        return notify != nullptr;
    }));
    SendMessageW(notify, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
    SendMessageW(notify, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    SendMessageW(notify, WM_TIMER, 1, 0);
    // A polite kill's WM_CLOSE asks the application to quit; the window and
    // the hook stay until it does.
    EXPECT_FALSE(platform::quit_signal_received());
    SendMessageW(notify, WM_CLOSE, 0, 0);
    EXPECT_TRUE(platform::quit_signal_received());
    EXPECT_TRUE(IsWindow(notify));
    type({'K'});
    EXPECT_TRUE(eventually([&] {
        std::lock_guard lock(m);
        return seen.size() >= 2;
    }));
    std::this_thread::sleep_for(200ms);  // a hook left behind would report them again
    observer->stop();
    std::lock_guard lock(m);
    const std::vector<std::pair<std::string, bool>> expected = {{"k", true}, {"k", false}};
    EXPECT_EQ(seen, expected);
}

TEST(Win32KeyHook, HotkeyFiresAndTheKeysReachTheFocusedWindow) {
    // A focused window of our own that counts the keys it receives.
    static std::atomic<int> d_presses{0};
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if ((msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) && w == 'D') ++d_presses;
        return DefWindowProcW(hwnd, msg, w, l);
    };
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OrbaluneHookTestWindow";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                                10, 200, 120, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);

    GlobalHotkeys hotkeys(platform::make_key_observer());
    std::atomic<int> toggles{0};
    hotkeys.add_hotkey("ctrl+alt+d", [&] { ++toggles; });
    type({VK_LCONTROL, VK_LMENU, 'D'});
    EXPECT_TRUE(eventually([&] { return toggles == 1 && d_presses == 1; }))
        << "hotkey " << toggles << ", window " << d_presses;
    type({VK_LMENU, 'D'});  // not the combination
    EXPECT_TRUE(eventually([&] { return d_presses == 2; }));
    EXPECT_EQ(toggles, 1);
    hotkeys.stop();
    DestroyWindow(hwnd);
}

TEST(Win32KeyHook, AltGrIsNeitherCtrlNorAlt) {
    GlobalHotkeys hotkeys(platform::make_key_observer());
    std::atomic<int> ctrl_alt_d{0}, plain_d{0};
    hotkeys.add_hotkey("ctrl+alt+d", [&] { ++ctrl_alt_d; });
    hotkeys.add_hotkey("d", [&] { ++plain_d; });

    // AltGr+D ("Đ" on a Czech or Hungarian layout): no Ctrl+Alt hotkey,
    // whichever way the made-up Ctrl is told apart.
    for (bool remote : {false, true}) {
        altgr(true, remote);
        send_key('D', true);
        send_key('D', false);
        altgr(false, remote);
        EXPECT_TRUE(eventually([&] { return plain_d == (remote ? 2 : 1); })) << remote;
        EXPECT_EQ(ctrl_alt_d, 0) << remote;
    }

    // A real Ctrl, pressed a moment before the right Alt of a layout without
    // AltGr, still fires, and so does Ctrl with the left Alt after AltGr.
    const DWORD now = GetTickCount();
    send_scan_key(VK_LCONTROL, 0x1D, false, true, now);
    send_scan_key(VK_RMENU, 0x38, true, true, now + 120);
    send_key('D', true);
    send_key('D', false);
    send_scan_key(VK_RMENU, 0x38, true, false);
    send_key(VK_LCONTROL, false);
    EXPECT_TRUE(eventually([&] { return ctrl_alt_d == 1; }));
    type({VK_LCONTROL, VK_LMENU, 'D'});
    EXPECT_TRUE(eventually([&] { return ctrl_alt_d == 2; }));
    EXPECT_EQ(plain_d, 2);
    hotkeys.stop();
}

TEST(Win32KeyHook, CaptureOfAnAltGrCombinationHasNoModifiers) {
    auto observer = platform::make_key_observer();
    std::mutex m;
    std::vector<platform::KeyEvent> seen;
    ASSERT_TRUE(observer->start([&](const platform::KeyEvent& e) {
        std::lock_guard lock(m);
        seen.push_back(e);
    }));
    altgr(true);
    send_key('Q', true);
    send_key('Q', false);
    altgr(false);
    EXPECT_TRUE(eventually([&] {
        std::lock_guard lock(m);
        return seen.size() >= 4;
    }));
    observer->stop();
    std::lock_guard lock(m);
    // The made-up Ctrl is not reported; AltGr itself has no name.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].name, "");
    EXPECT_EQ(seen[1].name, "q");
    EXPECT_EQ(seen[1].modifiers, std::optional<unsigned>(0u));
    EXPECT_EQ(seen[3].name, "");
    EXPECT_FALSE(seen[3].pressed);
}

}  // namespace
}  // namespace orbalune
