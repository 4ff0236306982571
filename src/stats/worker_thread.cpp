#include "stats/worker_thread.h"

namespace orbalune {

void WorkerThread::start(std::function<void()> body) {
    stop(std::chrono::seconds(2));
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stop_ = false;
        finished_ = false;
    }
    thread_ = std::thread([this, body = std::move(body)] {
        body();
        std::lock_guard<std::mutex> guard(mutex_);
        finished_ = true;
        wake_.notify_all();
    });
}

void WorkerThread::stop(std::chrono::milliseconds limit) {
    if (!thread_.joinable()) return;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        stop_ = true;
        wake_.notify_all();
        wake_.wait_for(lock, limit, [this] { return finished_; });
    }
    thread_.join();
}

bool WorkerThread::pause(std::chrono::duration<double> period) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait_for(lock, period, [this] { return stop_; });
    return !stop_;
}

bool WorkerThread::stop_requested() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return stop_;
}

}  // namespace orbalune
