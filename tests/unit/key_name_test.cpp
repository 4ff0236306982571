// Combination texts, the key tracker, capture of one combination, and the
// hotkey facility's matching over a scripted key observer.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "config/settings_constants.h"
#include "controls/global_hotkeys.h"
#include "controls/key_names.h"
#include "controls/key_tracker.h"

namespace orbalune {
namespace {
using namespace std::chrono_literals;

TEST(KeyNames, DefaultCombinationsRoundTrip) {
    for (const auto& binding : DEFAULT_HOTKEYS) {
        const auto parsed = parse_combination(binding.combination);
        ASSERT_TRUE(parsed.has_value()) << binding.combination;
        EXPECT_EQ(combination_text(*parsed), binding.combination);
    }
    EXPECT_EQ(parse_combination("ctrl+alt+d"), (KeyCombination{MODIFIER_CTRL | MODIFIER_ALT, "d"}));
}

TEST(KeyNames, ReadsAnyOrderAndCaseAndWritesTheFixedOrder) {
    const struct {
        const char* text;
        const char* canonical;
    } cases[] = {
        {"alt+ctrl+d", "ctrl+alt+d"},
        {"Ctrl+Alt+Up", "ctrl+alt+up"},
        {"windows+shift+alt+ctrl+f12", "ctrl+shift+alt+windows+f12"},
        {"control+win+page_down", "ctrl+windows+page_down"},
        {"super+num7", "windows+num7"},
        {"f5", "f5"},
        {"ctrl+-", "ctrl+-"},
        {"ctrl+\\", "ctrl+\\"},
        {"shift+f24", "shift+f24"},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_combination(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(combination_text(*parsed), c.canonical) << c.text;
    }
}

TEST(KeyNames, RejectsWhatIsNotOneCombination) {
    for (const char* text : {"", "ctrl", "ctrl+alt", "ctrl+ctrl+d", "ctrl+d+e", "ctrl++", "+d",
                             "d+", "ctrl+f0", "ctrl+f25", "ctrl+hyperkey", "ctrl + d", "ctrl+num10"})
        EXPECT_FALSE(parse_combination(text).has_value()) << '"' << text << '"';
}

TEST(KeyTracker, PressMakesTheCombinationOfTheHeldModifiers) {
    KeyTracker t;
    EXPECT_FALSE(t.on_key("ctrl", true));
    EXPECT_FALSE(t.on_key("alt", true));
    EXPECT_EQ(t.on_key("d", true), (KeyCombination{MODIFIER_CTRL | MODIFIER_ALT, "d"}));
    EXPECT_FALSE(t.on_key("d", true));  // auto-repeat
    EXPECT_FALSE(t.on_key("d", false));
    EXPECT_EQ(t.on_key("d", true), (KeyCombination{MODIFIER_CTRL | MODIFIER_ALT, "d"}));
    t.on_key("d", false);
    t.on_key("alt", false);
    EXPECT_EQ(t.on_key("up", true), (KeyCombination{MODIFIER_CTRL, "up"}));
    EXPECT_FALSE(t.on_key("", true));  // a key without a name
    t.on_key("up", false);
    t.on_key("ctrl", false);
    EXPECT_TRUE(t.all_released());
}

TEST(KeyTracker, ModifiersReportedWithTheEventWin) {
    KeyTracker t;
    t.on_key("ctrl", true);
    t.on_key("alt", true);
    // The releases were never seen; the system says nothing is held.
    EXPECT_EQ(t.on_key("d", true, 0u), (KeyCombination{0, "d"}));
}

TEST(CombinationCapture, CompletesWhenEverythingIsReleased) {
    KeyTracker t;
    CombinationCapture capture;
    auto feed = [&](const char* name, bool pressed) {
        return capture.on_key(t.on_key(name, pressed), t);
    };
    // A modifier alone is not a combination.
    EXPECT_FALSE(feed("shift", true));
    EXPECT_FALSE(feed("shift", false));
    EXPECT_FALSE(feed("ctrl", true));
    EXPECT_FALSE(feed("shift", true));
    EXPECT_FALSE(feed("k", true));
    EXPECT_FALSE(feed("k", false));
    EXPECT_FALSE(feed("shift", false));
    EXPECT_EQ(feed("ctrl", false), "ctrl+shift+k");
}

bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

// Plays key events into the facility as the system's observer would.
class ScriptedObserver : public platform::KeyObserver {
public:
    explicit ScriptedObserver(bool available = true) : available_(available) {}
    bool start(std::function<void(const platform::KeyEvent&)> on_event) override {
        if (!available_) return false;
        std::lock_guard lock(mutex_);
        on_event_ = std::move(on_event);
        return true;
    }
    void stop() override {
        std::lock_guard lock(mutex_);
        on_event_ = nullptr;
    }
    void type(std::initializer_list<const char*> keys) {
        std::lock_guard lock(mutex_);
        if (!on_event_) return;  // not started yet
        for (const char* k : keys) on_event_({k, true, std::nullopt});
        for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
            on_event_({*it, false, std::nullopt});
    }

private:
    bool available_;
    std::mutex mutex_;
    std::function<void(const platform::KeyEvent&)> on_event_;
};

TEST(GlobalHotkeys, CallsBackForExactlyTheRegisteredCombination) {
    auto owned = std::make_unique<ScriptedObserver>();
    ScriptedObserver* keys = owned.get();
    GlobalHotkeys hotkeys(std::move(owned));
    std::atomic<int> toggles{0}, ups{0};
    hotkeys.add_hotkey("ctrl+alt+d", [&] { ++toggles; });
    hotkeys.add_hotkey("ctrl+alt+up", [&] { ++ups; });
    EXPECT_THROW(hotkeys.add_hotkey("ctrl+alt+", [] {}), HotkeyError);

    keys->type({"ctrl", "alt", "d"});
    keys->type({"ctrl", "shift", "alt", "d"});  // an extra modifier: another combination
    keys->type({"alt", "d"});
    keys->type({"ctrl", "alt", "up"});
    keys->type({"ctrl", "alt", "d"});
    EXPECT_TRUE(eventually([&] { return toggles == 2 && ups == 1; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(toggles, 2);
    EXPECT_EQ(ups, 1);

    hotkeys.remove_all_hotkeys();
    keys->type({"ctrl", "alt", "d"});
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(toggles, 2);
}

TEST(GlobalHotkeys, ReadsOneCombinationAndStopEndsAWait) {
    auto owned = std::make_unique<ScriptedObserver>();
    ScriptedObserver* keys = owned.get();
    GlobalHotkeys hotkeys(std::move(owned));
    auto read = std::async(std::launch::async, [&] { return hotkeys.read_combination(); });
    // Type until the reader has joined (it may start after the first keys).
    while (read.wait_for(20ms) != std::future_status::ready) keys->type({"shift", "alt", "f7"});
    EXPECT_EQ(read.get(), "shift+alt+f7");

    auto waiting = std::async(std::launch::async, [&] { return hotkeys.read_combination(); });
    std::this_thread::sleep_for(50ms);
    hotkeys.stop();
    EXPECT_EQ(waiting.get(), std::nullopt);
    EXPECT_THROW(hotkeys.add_hotkey("ctrl+alt+d", [] {}), HotkeyError);
    EXPECT_EQ(hotkeys.read_combination(), std::nullopt);
}

TEST(GlobalHotkeys, KeysTypedForACaptureRunNoHotkey) {
    auto owned = std::make_unique<ScriptedObserver>();
    ScriptedObserver* keys = owned.get();
    GlobalHotkeys hotkeys(std::move(owned));
    std::atomic<int> toggles{0};
    hotkeys.add_hotkey("ctrl+alt+d", [&] { ++toggles; });
    auto read = std::async(std::launch::async, [&] { return hotkeys.read_combination(); });
    ASSERT_TRUE(eventually([&] { return hotkeys.capturing(); }));
    keys->type({"ctrl", "alt", "d"});
    EXPECT_EQ(read.get(), "ctrl+alt+d");
    EXPECT_EQ(toggles, 0);
    EXPECT_FALSE(hotkeys.capturing());
    // Once captured, the same keys run the hotkey again.
    keys->type({"ctrl", "alt", "d"});
    EXPECT_TRUE(eventually([&] { return toggles == 1; }));
    EXPECT_EQ(toggles, 1);
}

TEST(GlobalHotkeys, AsyncReadReportsTheTextAndNothingWhenStopped) {
    auto owned = std::make_unique<ScriptedObserver>();
    ScriptedObserver* keys = owned.get();
    GlobalHotkeys hotkeys(std::move(owned));
    std::mutex m;
    std::vector<std::string> results;
    hotkeys.read_combination_async([&](const std::string& text) {
        std::lock_guard lock(m);
        results.push_back(text);
    });
    EXPECT_TRUE(eventually([&] {
        keys->type({"ctrl", "f2"});
        std::lock_guard lock(m);
        return !results.empty();
    }));
    hotkeys.read_combination_async([&](const std::string& text) {
        std::lock_guard lock(m);
        results.push_back("late " + text);
    });
    hotkeys.stop();  // ends the second wait without a result
    EXPECT_EQ(results, std::vector<std::string>{"ctrl+f2"});
}

TEST(GlobalHotkeys, AsyncReadOnAnUnavailableObserverReportsEmpty) {
    GlobalHotkeys hotkeys(std::make_unique<ScriptedObserver>(false));
    std::promise<std::string> result;
    hotkeys.read_combination_async([&](const std::string& text) { result.set_value(text); });
    EXPECT_EQ(result.get_future().get(), "");
}

TEST(GlobalHotkeys, UnavailableObserverFailsRegistrationAndCapture) {
    GlobalHotkeys hotkeys(std::make_unique<ScriptedObserver>(false));
    EXPECT_THROW(hotkeys.add_hotkey("ctrl+alt+d", [] {}), HotkeyError);
    EXPECT_THROW(hotkeys.read_combination(), HotkeyError);
}

}  // namespace
}  // namespace orbalune
