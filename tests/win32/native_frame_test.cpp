// The system frame given to a frameless window (run under Wine in CI): the
// styles that buy snapping and the system's moves, a client area that stays
// the whole window (and the work area once maximised), hit tests answered
// from the window's own layout, and the drawn maximise button's clicks.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/native_frame.h"

namespace orbalune::platform {
namespace {

constexpr LONG_PTR FRAME_STYLES = WS_THICKFRAME | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int LEFT = 120, TOP = 90, WIDTH = 400, HEIGHT = 300;
constexpr int EDGE = 8, TITLE = 40;

// A 400 × 300 layout: 8-pixel edge zones, a 40-pixel title bar holding a
// maximise button at x 300–339 and another button at 340–379.
FrameHit layout(int x, int y) {
    const bool left = x < EDGE, right = x >= WIDTH - EDGE, top = y < EDGE, bottom = y >= HEIGHT - EDGE;
    if (top && left) return FrameHit::top_left;
    if (top && right) return FrameHit::top_right;
    if (bottom && left) return FrameHit::bottom_left;
    if (bottom && right) return FrameHit::bottom_right;
    if (left) return FrameHit::left;
    if (right) return FrameHit::right;
    if (top) return FrameHit::top;
    if (bottom) return FrameHit::bottom;
    if (y < TITLE && x >= 300 && x < 340) return FrameHit::maximize_button;
    if (y < TITLE && x >= 340 && x < 380) return FrameHit::client;
    if (y < TITLE) return FrameHit::caption;
    return FrameHit::client;
}

constexpr POINT MIN_TRACK{300, 200};

// The window's own procedure, as a toolkit's: a minimum size, and a
// maximised size of its own making that the frame must not keep.
LRESULT CALLBACK toolkit_proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_GETMINMAXINFO) {
        auto* info = reinterpret_cast<MINMAXINFO*>(l);
        info->ptMinTrackSize = MIN_TRACK;
        info->ptMaxSize = {100, 100};
        info->ptMaxPosition = {0, 0};
        return 0;
    }
    return DefWindowProcW(hwnd, message, w, l);
}

class NativeFrame : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = toolkit_proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrbaluneNativeFrameTest";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, wc.lpszClassName, L"frame", WS_POPUP, LEFT, TOP, WIDTH, HEIGHT, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        NativeFrameHooks hooks;
        hooks.hit_test = layout;
        hooks.maximize_clicked = [this] { ++clicks; };
        ASSERT_TRUE(install_native_frame(reinterpret_cast<std::uintptr_t>(window), std::move(hooks)));
        ShowWindow(window, SW_SHOWNORMAL);
    }
    void TearDown() override {
        if (window != nullptr) DestroyWindow(window);
    }

    LONG_PTR style() const { return GetWindowLongPtrW(window, GWL_STYLE); }
    // The client area in screen coordinates.
    RECT client_on_screen() const {
        RECT client{};
        GetClientRect(window, &client);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        return client;
    }
    void expect_client_is_window() const {
        RECT outer{};
        GetWindowRect(window, &outer);
        const RECT client = client_on_screen();
        EXPECT_TRUE(EqualRect(&outer, &client))
            << "window " << outer.left << "," << outer.top << "-" << outer.right << "," << outer.bottom
            << " client " << client.left << "," << client.top << "-" << client.right << "," << client.bottom;
    }
    LRESULT hit_at(int x, int y) const {
        return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(LEFT + x, TOP + y));
    }

    HWND window = nullptr;
    int clicks = 0;
};

TEST_F(NativeFrame, FramedStylesWithTheWholeWindowAsClientArea) {
    EXPECT_EQ(style() & FRAME_STYLES, FRAME_STYLES);
    EXPECT_TRUE(style() & WS_POPUP);
    expect_client_is_window();
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, LEFT);
    EXPECT_EQ(outer.right - outer.left, WIDTH);

    // The toolkit rewriting the style (as it does when its flags change)
    // keeps the frame styles, and the frame stays invisible.
    SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(style() & FRAME_STYLES, FRAME_STYLES);
    expect_client_is_window();
}

TEST_F(NativeFrame, HitTestsComeFromTheWindowsLayout) {
    struct Case {
        int x, y;
        LRESULT code;
    };
    const std::vector<Case> cases = {
        {2, 2, HTTOPLEFT},       {WIDTH - 3, 3, HTTOPRIGHT},   {1, HEIGHT - 2, HTBOTTOMLEFT},
        {WIDTH - 1, HEIGHT - 1, HTBOTTOMRIGHT},                {3, 150, HTLEFT},
        {WIDTH - 4, 150, HTRIGHT}, {200, 0, HTTOP},            {200, HEIGHT - 5, HTBOTTOM},
        {100, 20, HTCAPTION},    {310, 20, HTMAXBUTTON},       {339, 39, HTMAXBUTTON},
        {350, 20, HTCLIENT},     {200, 150, HTCLIENT},         {100, TITLE, HTCLIENT},
    };
    for (const Case& c : cases) EXPECT_EQ(hit_at(c.x, c.y), c.code) << "at " << c.x << "," << c.y;
}

TEST_F(NativeFrame, MaximiseButtonClicksReachTheWindowAndMaximisedStaysInTheWorkArea) {
    const LPARAM on_button = MAKELPARAM(LEFT + 310, TOP + 20);
    SendMessageW(window, WM_NCLBUTTONDOWN, HTMAXBUTTON, on_button);
    SendMessageW(window, WM_NCLBUTTONUP, HTMAXBUTTON, on_button);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(IsZoomed(window)) << "the system's own button handling ran";
    // A release without a press on the button is no click.
    SendMessageW(window, WM_NCLBUTTONUP, HTMAXBUTTON, on_button);
    EXPECT_EQ(clicks, 1);

    // Maximised by the system (Win+Up, a double click on the caption): the
    // frame the system adds around the work area is outside the client area.
    ShowWindow(window, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(window));
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info));
    const RECT client = client_on_screen();
    EXPECT_TRUE(EqualRect(&client, &info.rcWork))
        << "client " << client.left << "," << client.top << "-" << client.right << "," << client.bottom
        << " work area " << info.rcWork.left << "," << info.rcWork.top << "-" << info.rcWork.right << ","
        << info.rcWork.bottom;
    ShowWindow(window, SW_RESTORE);
    expect_client_is_window();

    // The window's minimum size holds.
    MINMAXINFO info_asked{};
    info_asked.ptMaxSize = {1000, 800};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info_asked));
    EXPECT_EQ(info_asked.ptMinTrackSize.x, MIN_TRACK.x);
    EXPECT_EQ(info_asked.ptMinTrackSize.y, MIN_TRACK.y);
    EXPECT_EQ(info_asked.ptMaxSize.x, 1000);
}

}  // namespace
}  // namespace orbalune::platform
