#include <windows.h>
#include <shellapi.h>
#include <windowsx.h>

#include "platform/native_frame.h"

namespace orbalune::platform {
namespace {

// The window property holding the frame's state (and the window procedure
// it stands in front of).
constexpr wchar_t STATE_PROPERTY[] = L"OrbaluneNativeFrame";
// What makes the system treat the window as a normal framed one: sizing
// border (Aero Snap, edge resizing), caption (dragging, Win+arrows) and the
// system menu with its boxes (Snap Layouts, minimise from the taskbar).
constexpr LONG_PTR FRAME_STYLES = WS_THICKFRAME | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

struct FrameState {
    NativeFrameHooks hooks;
    WNDPROC next = nullptr;  // the window's own procedure
    bool active = true;      // false: passes everything on
    bool max_pressed = false;
    bool max_hovered = false;
};

LRESULT hit_code(FrameHit hit) {
    switch (hit) {
        case FrameHit::client: return HTCLIENT;
        case FrameHit::caption: return HTCAPTION;
        case FrameHit::maximize_button: return HTMAXBUTTON;
        case FrameHit::left: return HTLEFT;
        case FrameHit::right: return HTRIGHT;
        case FrameHit::top: return HTTOP;
        case FrameHit::bottom: return HTBOTTOM;
        case FrameHit::top_left: return HTTOPLEFT;
        case FrameHit::top_right: return HTTOPRIGHT;
        case FrameHit::bottom_left: return HTBOTTOMLEFT;
        case FrameHit::bottom_right: return HTBOTTOMRIGHT;
    }
    return HTCLIENT;
}

void set_hovered(HWND hwnd, FrameState& state, bool hovered) {
    if (hovered && !state.max_hovered) {
        // Non-client pointer moves stop without a word unless asked for.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_NONCLIENT, hwnd, 0};
        TrackMouseEvent(&track);
    }
    if (hovered == state.max_hovered) return;
    state.max_hovered = hovered;
    if (state.hooks.maximize_hovered) state.hooks.maximize_hovered(hovered);
}

void constrain(HWND hwnd, WINDOWPOS& pos);

FrameState* state_of(HWND hwnd) { return static_cast<FrameState*>(GetPropW(hwnd, STATE_PROPERTY)); }

LRESULT CALLBACK frame_proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    FrameState* state = state_of(hwnd);
    if (state == nullptr) return DefWindowProcW(hwnd, message, w, l);
    const auto next = [&] { return CallWindowProcW(state->next, hwnd, message, w, l); };
    if (message == WM_NCDESTROY) {
        RemovePropW(hwnd, STATE_PROPERTY);
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == frame_proc)
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(state->next));
        const LRESULT result = CallWindowProcW(state->next, hwnd, message, w, l);
        delete state;
        return result;
    }
    if (!state->active) return next();
    switch (message) {
        case WM_NCCALCSIZE:
            // The whole window is client area (without wParam the proposed
            // rectangle is the answer as it stands). Maximised, the system
            // makes the window larger than the work area by its frame on
            // each side: only the part on the work area is client, so
            // nothing lies off the monitor or under the taskbar.
            if (w == TRUE) {
                auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(l);
                if (IsZoomed(hwnd)) {
                    MONITORINFO info{};
                    info.cbSize = sizeof info;
                    RECT inside{};
                    if (GetMonitorInfoW(MonitorFromRect(&params->rgrc[0], MONITOR_DEFAULTTONEAREST), &info) &&
                        IntersectRect(&inside, &params->rgrc[0], &info.rcWork))
                        params->rgrc[0] = inside;
                }
            }
            return 0;
        case WM_GETMINMAXINFO: {
            // The window's own minimum and maximum tracking sizes stand; the
            // maximised place stays the system's default for a framed window
            // (the work area of the monitor it maximises on, once
            // WM_NCCALCSIZE has cut the frame off), not one a toolkit makes
            // up for frameless windows from the primary monitor alone.
            auto* info = reinterpret_cast<MINMAXINFO*>(l);
            const POINT size = info->ptMaxSize, position = info->ptMaxPosition;
            const LRESULT result = next();
            info->ptMaxSize = size;
            info->ptMaxPosition = position;
            return result;
        }
        case WM_WINDOWPOSCHANGING: {
            // Before the default handling, which would hold a too small
            // window to its minimum by moving its right or bottom edge
            // whichever edge was pulled; and again after the toolkit's own
            // adjustments, which know nothing of the frame being client area.
            auto* pos = reinterpret_cast<WINDOWPOS*>(l);
            constrain(hwnd, *pos);
            const LRESULT result = next();
            constrain(hwnd, *pos);
            return result;
        }
        case WM_NCHITTEST: {
            if (!state->hooks.hit_test) break;
            POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
            ScreenToClient(hwnd, &point);
            return hit_code(state->hooks.hit_test(point.x, point.y));
        }
        // The maximise button is the window's own drawing: the system's
        // button tracking (which would draw a classic button) is skipped
        // and a press followed by a release on it is a click.
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            if (w == HTMAXBUTTON) {
                state->max_pressed = true;
                return 0;
            }
            state->max_pressed = false;
            break;
        case WM_NCLBUTTONUP:
            if (w == HTMAXBUTTON) {
                const bool clicked = state->max_pressed;
                state->max_pressed = false;
                if (clicked && state->hooks.maximize_clicked) state->hooks.maximize_clicked();
                return 0;
            }
            state->max_pressed = false;
            break;
        case WM_NCMOUSEMOVE:
            set_hovered(hwnd, *state, w == HTMAXBUTTON);
            break;
        case WM_NCMOUSELEAVE:
            state->max_pressed = false;
            set_hovered(hwnd, *state, false);
            break;
        case WM_MOUSEMOVE:
            set_hovered(hwnd, *state, false);
            break;
        case WM_STYLECHANGING:
            // Whoever rewrites the style (the toolkit when its flags change)
            // keeps the frame styles in it.
            if (w == static_cast<WPARAM>(GWL_STYLE))
                reinterpret_cast<STYLESTRUCT*>(l)->styleNew |= static_cast<DWORD>(FRAME_STYLES);
            break;
        default:
            break;
    }
    return next();
}

// The place of a maximised window on the monitor it maximises on: the work
// area, less one pixel along each edge where an auto-hide taskbar waits, so
// that the pointer can still summon it.
RECT maximized_place(const RECT& proposed) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&proposed, MONITOR_DEFAULTTONEAREST), &info)) return proposed;
    RECT place = info.rcWork;
    const struct {
        UINT edge;
        LONG RECT::*side;
        LONG step;
    } EDGES[] = {{ABE_LEFT, &RECT::left, 1}, {ABE_TOP, &RECT::top, 1},
                 {ABE_RIGHT, &RECT::right, -1}, {ABE_BOTTOM, &RECT::bottom, -1}};
    for (const auto& e : EDGES) {
        APPBARDATA bar{};
        bar.cbSize = sizeof bar;
        bar.uEdge = e.edge;
        bar.rc = info.rcMonitor;
        if (SHAppBarMessage(ABM_GETAUTOHIDEBAREX, &bar) != 0 && place.*e.side == info.rcMonitor.*e.side)
            place.*e.side += e.step;
    }
    return place;
}

// Holds the window to its maximised place, or to its minimum tracking size
// whichever way it is sized (a sizing loop, Aero Snap, a program's
// SetWindowPos), keeping the edge opposite the one that moved in place.
void constrain(HWND hwnd, WINDOWPOS& pos) {
    if (IsIconic(hwnd) || (pos.flags & (SWP_NOSIZE | SWP_NOMOVE)) == (SWP_NOSIZE | SWP_NOMOVE)) return;
    RECT now{};
    GetWindowRect(hwnd, &now);
    RECT proposed{now.left, now.top, now.right, now.bottom};
    if (!(pos.flags & SWP_NOMOVE)) {
        proposed.left = pos.x;
        proposed.top = pos.y;
    }
    const LONG width = pos.flags & SWP_NOSIZE ? now.right - now.left : pos.cx;
    const LONG height = pos.flags & SWP_NOSIZE ? now.bottom - now.top : pos.cy;
    proposed.right = proposed.left + width;
    proposed.bottom = proposed.top + height;
    RECT wanted = proposed;
    if (IsZoomed(hwnd)) {
        // Maximised, the system proposes the work area grown by the frame
        // on each side; the toolkit would then lay its content out over
        // the part off the monitor. The window is the work area instead.
        wanted = maximized_place(proposed);
    } else {
        // The toolkit's own limits (it answers WM_GETMINMAXINFO).
        MINMAXINFO limits{};
        limits.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
        limits.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
        SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        if (width < limits.ptMinTrackSize.x) {
            if (proposed.left != now.left && proposed.right != now.right)
                wanted.right = wanted.left + limits.ptMinTrackSize.x;
            else if (proposed.left != now.left)
                wanted.left = wanted.right - limits.ptMinTrackSize.x;
            else
                wanted.right = wanted.left + limits.ptMinTrackSize.x;
        }
        if (height < limits.ptMinTrackSize.y) {
            if (proposed.top != now.top && proposed.bottom != now.bottom)
                wanted.bottom = wanted.top + limits.ptMinTrackSize.y;
            else if (proposed.top != now.top)
                wanted.top = wanted.bottom - limits.ptMinTrackSize.y;
            else
                wanted.bottom = wanted.top + limits.ptMinTrackSize.y;
        }
    }
    if (EqualRect(&wanted, &proposed)) return;
    pos.x = wanted.left;
    pos.y = wanted.top;
    pos.cx = wanted.right - wanted.left;
    pos.cy = wanted.bottom - wanted.top;
    pos.flags &= ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE);
}

// Makes the system ask for the client area again (WM_NCCALCSIZE).
void frame_changed(HWND hwnd) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool install_native_frame(std::uintptr_t native_window, NativeFrameHooks hooks) {
    HWND hwnd = reinterpret_cast<HWND>(native_window);
    if (hwnd == nullptr || !IsWindow(hwnd) || GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId())
        return false;
    if (FrameState* state = state_of(hwnd)) {
        state->hooks = std::move(hooks);
        state->active = true;
    } else {
        auto* fresh = new FrameState{std::move(hooks)};
        if (!SetPropW(hwnd, STATE_PROPERTY, fresh)) {
            delete fresh;
            return false;
        }
        fresh->next = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(frame_proc)));
        if (fresh->next == nullptr) {
            RemovePropW(hwnd, STATE_PROPERTY);
            delete fresh;
            return false;
        }
    }
    SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) | FRAME_STYLES);
    frame_changed(hwnd);
    return true;
}

void remove_native_frame(std::uintptr_t native_window) {
    HWND hwnd = reinterpret_cast<HWND>(native_window);
    if (hwnd == nullptr || !IsWindow(hwnd)) return;
    FrameState* state = state_of(hwnd);
    if (state == nullptr || !state->active) return;
    // Taken out of the chain where nobody stands in front of it; otherwise
    // it stays in place passing everything on until the window goes.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == frame_proc) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(state->next));
        RemovePropW(hwnd, STATE_PROPERTY);
        delete state;
    } else {
        state->active = false;
        state->hooks = {};
    }
    SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) & ~FRAME_STYLES);
    frame_changed(hwnd);
}

}  // namespace orbalune::platform
