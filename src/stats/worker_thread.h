// A background worker with a stop flag, an interruptible pause and a bounded
// wait for its end, shared by the audio capture and the statistics sampler.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace orbalune {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread() { stop(std::chrono::seconds(2)); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `body` on a new thread. The body calls `pause` between rounds and
    // leaves when it returns false.
    void start(std::function<void()> body);
    // Asks the worker to leave, waits at most `limit` for it to say so, then
    // joins it (every blocking call inside a worker has its own limit, so the
    // join that follows is short even after a time-out).
    void stop(std::chrono::milliseconds limit);
    bool started() const { return thread_.joinable(); }

    // Sleeps `period` or until asked to stop; false once asked to stop.
    bool pause(std::chrono::duration<double> period);
    bool stop_requested() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool finished_ = false;
    std::thread thread_;
};

}  // namespace orbalune
