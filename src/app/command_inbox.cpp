#include "app/command_inbox.h"

namespace orbalune {

std::string CommandInbox::answer(const std::string& request) {
    const auto command = command_from_request(request);
    if (!command)
        return reply_text({EXIT_BAD_USAGE, "", "orbalune: unknown request\n" + std::string(COMMAND_LINE_USAGE) + "\n"});
    Runner run;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!run_ && !stopped_ && command->name == "status")
            return reply_text({0, R"({"running": true, "starting": true})" "\n", ""});
        // Only this thread answers, so commands are applied in the order
        // they came, the waiting one first.
        ready_.wait(lock, [this] { return run_ || stopped_; });
        if (stopped_) return reply_text({EXIT_COMMAND_FAILED, "", "orbalune: Orbalune is quitting\n"});
        run = run_;
        running_ = true;
    }
    const std::string reply = reply_text(run(*command));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
    }
    ready_.notify_all();
    return reply;
}

void CommandInbox::on_show() {
    std::function<void()> show;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopped_) return;
        if (!show_) {
            show_pending_ = true;
            return;
        }
        show = show_;
    }
    show();
}

void CommandInbox::serve(Runner run, std::function<void()> show) {
    std::function<void()> show_now;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        run_ = std::move(run);
        show_ = std::move(show);
        if (show_pending_) show_now = show_;
        show_pending_ = false;
    }
    ready_.notify_all();
    if (show_now) show_now();
}

void CommandInbox::stop() {
    std::unique_lock<std::mutex> lock(mutex_);
    stopped_ = true;
    run_ = nullptr;
    show_ = nullptr;
    ready_.notify_all();
    // A command being applied finishes first: it uses the application, which
    // may be about to go. (Commands never wait for the caller's thread.)
    ready_.wait(lock, [this] { return !running_; });
}

}  // namespace orbalune
