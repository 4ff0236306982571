// Moves the mouse pointer in a circle for a while, as a user's hand would,
// for the pointer-motion benchmark under Wine. Counts the location-change
// events the session reports meanwhile (a hook on every process, as a
// session-wide watcher has), so that the benchmark can say whether the
// system sends them at all, and prints both counts at the end:
//
//     cursor_mover.exe [SECONDS] [CENTRE_X CENTRE_Y]
//     moves 2000 location_events 1984
//
// One step every 5 ms or a little more (up to 200 moves a second), radius 150 pixels around
// the centre (default 320, 180).
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

long g_events = 0;

void CALLBACK on_event(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) { ++g_events; }

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int cx = argc > 3 ? std::atoi(argv[2]) : 320;
    const int cy = argc > 3 ? std::atoi(argv[3]) : 180;
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                                         on_event, 0, 0, WINEVENT_OUTOFCONTEXT);
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000u;
    long moves = 0;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        const double angle = static_cast<double>(moves) * 0.05;
        SetCursorPos(cx + static_cast<int>(150 * std::cos(angle)), cy + static_cast<int>(150 * std::sin(angle)));
        ++moves;
        Sleep(5);
        // Out-of-context events arrive through this thread's messages.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    if (hook != nullptr) UnhookWinEvent(hook);
    std::printf("moves %ld location_events %ld\n", moves, g_events);
    return 0;
}
