#include <signal.h>

#include <atomic>

#include "platform/quit_signal.h"

namespace orbalune::platform {
namespace {
volatile sig_atomic_t received = 0;

void on_signal(int) { received = 1; }
}  // namespace

void watch_quit_signals() {
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
}

bool quit_signal_received() { return received != 0; }

void request_quit() { received = 1; }

void end_on_quit_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(s, &action, nullptr);
        sigaddset(&signals, s);
    }
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
}

}  // namespace orbalune::platform
