// A request to end the application that comes from outside it: SIGTERM,
// SIGINT or SIGHUP on Linux; WM_CLOSE (taskkill without /F, the installer)
// or the end of the session on Windows. The handler only records it; the
// application looks at the record and runs the normal quit, so a polite
// kill leaves nothing behind.
#pragma once

namespace orbalune::platform {

// Installs the handlers; idempotent. Windows: call it on the thread whose
// event loop runs (its hidden window's messages are dispatched there).
void watch_quit_signals();
// True once such a request has arrived.
bool quit_signal_received();
// Records such a request from inside the platform layer: the hidden helper
// windows (desktop events, the key hook's window) call it when they are sent
// WM_CLOSE, so the whole application ends in order instead of one facility
// silently losing its window. Safe from any thread.
void request_quit();

// For a process with nothing to clean up that the system does not (the
// overlay child): such a request ends it at once, whatever it is doing.
// Linux: the default action for SIGTERM, SIGINT and SIGHUP, unblocked.
// Windows: nothing (the window's WM_CLOSE reaches its event loop).
void end_on_quit_signals();

}  // namespace orbalune::platform
