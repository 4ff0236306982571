// Overlay windows and the system widget's window against the real Win32 API
// (run under Wine in CI): a click on either leaves the game in front, and an
// overlay shown after the widget stays below it on screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/hud_window.h"
#include "platform/overlay_window.h"
#include "support/win32/message_pump.h"

namespace orbalune::platform {
namespace {
using namespace std::chrono_literals;

using orbalune::testing::pump_until;

// The last window a left button release reached.
HWND g_released_on = nullptr;

LRESULT CALLBACK test_window_proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_LBUTTONUP) g_released_on = hwnd;
    return DefWindowProcW(hwnd, message, w, l);
}

// A window class painting its background in one colour.
const wchar_t* painted_class(COLORREF colour) {
    static std::wstring names[4];
    static int used = 0;
    std::wstring name = L"OrbaluneOverlayTest" + std::to_wstring(colour);
    for (int i = 0; i < used; ++i)
        if (names[i] == name) return names[i].c_str();
    names[used] = name;
    WNDCLASSW wc{};
    wc.lpfnWndProc = test_window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = CreateSolidBrush(colour);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = names[used].c_str();
    RegisterClassW(&wc);
    return names[used++].c_str();
}

struct Window {
    HWND hwnd;
    ~Window() { DestroyWindow(hwnd); }
};

// The game: a normal framed window in front, on the left half of the screen.
HWND make_game() {
    HWND game = CreateWindowExW(0, painted_class(RGB(0, 160, 0)), L"game", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                0, 0, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(game);
    pump_until([game] { return GetForegroundWindow() == game; }, 5s);
    return game;
}

// An overlay as the child makes it (created hidden, then prepared).
HWND make_overlay(const Rect& r, COLORREF colour) {
    HWND hwnd = CreateWindowExW(0, painted_class(colour), L"overlay", WS_POPUP, r.x, r.y, r.width, r.height,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    prepare_overlay_window({nullptr, reinterpret_cast<std::uintptr_t>(hwnd)}, r);
    set_overlay_alpha({nullptr, reinterpret_cast<std::uintptr_t>(hwnd)}, 255);
    return hwnd;
}

// The system widget's window as the toolkit makes it: a topmost tool popup.
HWND make_widget(const Rect& r, COLORREF colour) {
    HWND hwnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, painted_class(colour), L"widget", WS_POPUP,
                                r.x, r.y, r.width, r.height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    prepare_hud_window(reinterpret_cast<std::uintptr_t>(hwnd));
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return hwnd;
}

bool under_wine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// A click as a user makes it. On Windows, SendInput is one. Under Wine it
// never reaches the X server or its window manager, which decide focus
// there: the click goes through the X pointer fixture
// (tests/support/win32/x_pointer.sh, its folder in ORBALUNE_X_POINTER).
void click_at(POINT p) {
    const char* folder = std::getenv("ORBALUNE_X_POINTER");
    if (folder != nullptr && *folder != '\0') {
        const std::filesystem::path dir = std::filesystem::path(folder);
        std::filesystem::remove(dir / "done");
        {
            std::ofstream request(dir / "request.new");
            request << p.x << ' ' << p.y << '\n';
        }
        std::filesystem::rename(dir / "request.new", dir / "request");
        pump_until([&] { return std::filesystem::exists(dir / "done"); }, 10s);
        return;
    }
    SetCursorPos(p.x, p.y);
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

COLORREF screen_pixel(POINT p) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

Rect right_half() {
    const int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left + w / 2, top, w / 2, h};
}

TEST(Win32OverlayWindow, AClickOnAnOverlayOrTheWidgetLeavesTheGameInFront) {
    if (under_wine() && std::getenv("ORBALUNE_X_POINTER") == nullptr)
        GTEST_SKIP() << "under Wine a click needs the X pointer fixture (ctest starts it)";
    const Rect covered = right_half();
    struct Case {
        const char* name;
        std::function<HWND()> make;
    };
    const Case cases[] = {
        {"overlay", [&] { return make_overlay(covered, RGB(0, 0, 200)); }},
        {"system widget", [&] { return make_widget({covered.x + 20, covered.y + 20, 200, 120}, RGB(200, 0, 0)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window game{make_game()};
        ASSERT_EQ(GetForegroundWindow(), game.hwnd);
        Window clicked{c.make()};
        ASSERT_TRUE(pump_until([&] { return IsWindowVisible(clicked.hwnd) != FALSE; }, 5s));
        RECT r{};
        GetWindowRect(clicked.hwnd, &r);
        g_released_on = nullptr;
        click_at({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        // Activation comes with the press: once the release has reached the
        // window, whatever the click activated is active.
        EXPECT_TRUE(pump_until([&] { return g_released_on == clicked.hwnd; }, 5s));
        EXPECT_EQ(GetForegroundWindow(), game.hwnd);
        EXPECT_NE(GetActiveWindow(), clicked.hwnd);
    }
}

TEST(Win32OverlayWindow, AnOverlayShownAfterTheWidgetStaysBelowIt) {
    const Rect covered = right_half();
    Window widget{make_widget({covered.x + 40, covered.y + 40, 160, 100}, RGB(200, 0, 0))};
    const POINT inside_widget{covered.x + 120, covered.y + 90};
    const POINT beside_widget{covered.x + covered.width / 2, covered.y + covered.height / 2};
    ASSERT_TRUE(pump_until([&] { return screen_pixel(inside_widget) == RGB(200, 0, 0); }, 5s));
    Window overlay{make_overlay(covered, RGB(0, 0, 200))};
    // The overlay is up once its pixels show beside the widget.
    ASSERT_TRUE(pump_until([&] { return screen_pixel(beside_widget) == RGB(0, 0, 200); }, 5s));
    EXPECT_EQ(screen_pixel(inside_widget), RGB(200, 0, 0));
    EXPECT_EQ(WindowFromPoint(inside_widget), widget.hwnd);
    EXPECT_NE(GetWindowLongW(overlay.hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

}  // namespace
}  // namespace orbalune::platform
