// Commands from later launches (orbalune --toggle), as the listener of the
// single-instance channel receives them. It listens from the moment the lock
// is taken, so a command sent while the application is still starting waits
// and is applied once it runs; --status meanwhile answers "starting".
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "controls/command_line.h"

namespace orbalune {

class CommandInbox {
public:
    using Runner = std::function<CommandReply(const RemoteCommand&)>;

    // The listener's thread, one request at a time: the reply line to a
    // request line. Waits while the application is starting.
    std::string answer(const std::string& request);
    // The listener's thread: a second launch asks to be shown. Kept until
    // the application serves when it comes during start-up.
    void on_show();

    // The application runs: waiting commands are applied now, in order, and
    // a show request that came meanwhile is passed on.
    void serve(Runner run, std::function<void()> show);
    // Ending: waiting and later commands are told so, nothing waits any more;
    // returns once a command being applied has finished.
    void stop();

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    Runner run_;
    std::function<void()> show_;
    bool show_pending_ = false;
    bool stopped_ = false;
    bool running_ = false;  // a command is being applied
};

}  // namespace orbalune
