#include "controls/global_hotkeys.h"

namespace orbalune {

GlobalHotkeys::GlobalHotkeys(std::unique_ptr<platform::KeyObserver> observer)
    : observer_(std::move(observer)) {}

GlobalHotkeys::~GlobalHotkeys() { stop(); }

bool GlobalHotkeys::ensure_started() {
    // The observer starts without mutex_ held: its first events may arrive
    // (and take mutex_) before start() returns.
    std::lock_guard start_lock(start_mutex_);
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return false;
        if (started_) return true;
    }
    if (!observer_) throw HotkeyError("no key observer on this system");
    const bool ok = observer_->start([this](const platform::KeyEvent& event) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(event);
        }
        wake_.notify_one();
    });
    if (!ok) throw HotkeyError("the key observer could not start");
    std::lock_guard lock(mutex_);
    dispatcher_ = std::thread([this] { dispatch_loop(); });
    started_ = true;
    return true;
}

void GlobalHotkeys::add_hotkey(const std::string& combination, std::function<void()> callback) {
    const auto parsed = parse_combination(combination);
    if (!parsed) throw HotkeyError("not a key combination: " + combination);
    if (!ensure_started()) throw HotkeyError("the hotkey facility has stopped");
    std::lock_guard lock(mutex_);
    hotkeys_.push_back({*parsed, std::move(callback)});
}

void GlobalHotkeys::remove_all_hotkeys() {
    std::lock_guard lock(mutex_);
    hotkeys_.clear();
}

std::optional<std::string> GlobalHotkeys::read_combination() {
    if (!ensure_started()) return std::nullopt;
    std::unique_lock lock(mutex_);
    if (stopped_) return std::nullopt;
    // Several waiters share one capture and all get its result.
    if (waiters_++ == 0) capture_.emplace();
    const unsigned round = capture_round_;
    captured_.wait(lock, [&] { return stopped_ || capture_round_ != round; });
    --waiters_;
    if (capture_round_ != round) return capture_result_;
    return std::nullopt;
}

void GlobalHotkeys::read_combination_async(std::function<void(const std::string&)> done) {
    std::lock_guard start_lock(start_mutex_);
    readers_.emplace_back([this, done = std::move(done)] {
        std::optional<std::string> text;
        try {
            text = read_combination();
        } catch (const HotkeyError&) {
            text = std::string();
        }
        if (text) done(*text);
    });
}

bool GlobalHotkeys::capturing() {
    std::lock_guard lock(mutex_);
    return capture_.has_value();
}

void GlobalHotkeys::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_all();
    captured_.notify_all();
    std::vector<std::thread> readers;
    {
        std::lock_guard start_lock(start_mutex_);
        if (observer_) observer_->stop();
        readers.swap(readers_);
    }
    if (dispatcher_.joinable()) dispatcher_.join();
    for (auto& reader : readers) reader.join();
}

void GlobalHotkeys::dispatch_loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopped_ || !queue_.empty(); });
        if (stopped_) return;
        const platform::KeyEvent event = std::move(queue_.front());
        queue_.pop_front();
        const auto made = tracker_.on_key(event.name, event.pressed, event.modifiers);
        // Keys typed to be captured are the user's answer, not a command:
        // no hotkey runs while a capture waits.
        const bool capturing = capture_.has_value();
        if (capture_) {
            if (auto text = capture_->on_key(made, tracker_)) {
                capture_result_ = std::move(text);
                capture_.reset();
                ++capture_round_;
                captured_.notify_all();
            }
        }
        if (!made || capturing) continue;
        // Callbacks run without the lock: they may remove and add hotkeys.
        std::vector<std::function<void()>> due;
        for (const auto& hotkey : hotkeys_)
            if (hotkey.combination == *made) due.push_back(hotkey.callback);
        lock.unlock();
        for (const auto& callback : due) callback();
        lock.lock();
    }
}

}  // namespace orbalune
