// Later launches talk to the running instance: a second start's show
// request reaches the listener of the lock's holder, commands get their
// answers in the order they were sent, and nobody is told while no one
// listens (still starting, or gone).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/child_process.h"
#include "platform/single_instance.h"
#include "support/test_env.h"

namespace orbalune {
namespace {
using namespace std::chrono_literals;

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    return condition();
}

TEST(SingleInstance, SecondLaunchReachesTheListenerOnlyWhileItListens) {
    testing::TempDir dir;
    const std::string name = "OrbaluneShowTest" + std::to_string(platform::current_process_id());
    EXPECT_FALSE(platform::instance_lock_held(name, dir.path()));
    ASSERT_FALSE(platform::is_already_running(name, dir.path()));
    ASSERT_TRUE(platform::is_already_running(name, dir.path()));

    // The first instance is still starting: nobody is told, nothing breaks.
    EXPECT_FALSE(platform::ask_running_instance_to_show(name, dir.path()));
    EXPECT_EQ(platform::send_instance_request(name, dir.path(), "ping", 1s), std::nullopt);

    std::atomic<int> requests{0};
    auto listener = platform::listen_for_instance_requests(name, dir.path(), {.on_show = [&] { ++requests; }, .on_command = {}});
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(platform::ask_running_instance_to_show(name, dir.path()));
    EXPECT_TRUE(eventually([&] { return requests == 1; }));
    // A later launch is heard again (each request wakes it, none is lost to
    // the first one's handling).
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(platform::ask_running_instance_to_show(name, dir.path()));
    EXPECT_TRUE(eventually([&] { return requests == 2; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(requests, 2);

    // Gone: nobody listens any more, and the listener's thread has ended.
    listener.reset();
    EXPECT_FALSE(platform::ask_running_instance_to_show(name, dir.path()));
    EXPECT_EQ(requests, 2);
}

TEST(SingleInstance, CommandsFromManySendersAreAnsweredOneAtATimeInOrder) {
    testing::TempDir temp;
    // A settings folder deeper than a local socket's address can name.
    const std::filesystem::path folder = temp.path() / std::string(120, 'd');
    const std::string name = "OrbaluneCommandTest" + std::to_string(platform::current_process_id());
    ASSERT_FALSE(platform::is_already_running(name, folder));
    std::mutex mutex;
    std::vector<std::string> heard;
    std::atomic<int> inside{0}, most_inside{0};
    auto listener = platform::listen_for_instance_requests(
        name, folder, {.on_show = {}, .on_command = [&](const std::string& request) {
            const int now = ++inside;
            most_inside = std::max(most_inside.load(), now);
            std::this_thread::sleep_for(20ms);  // a command that takes a while
            {
                std::lock_guard<std::mutex> guard(mutex);
                heard.push_back(request);
            }
            --inside;
            return "done " + request;
        }});
    ASSERT_NE(listener, nullptr);

    // A long request line arrives whole.
    const std::string long_line(20000, 'x');
    EXPECT_EQ(platform::send_instance_request(name, folder, long_line, 10s), "done " + long_line);

    // Two scripts at once: both are answered, each with its own reply, and
    // the handler never runs twice at the same time.
    std::optional<std::string> first, second;
    std::thread a([&] { first = platform::send_instance_request(name, folder, "first", 10s); });
    std::thread b([&] { second = platform::send_instance_request(name, folder, "second", 10s); });
    a.join();
    b.join();
    EXPECT_EQ(first, "done first");
    EXPECT_EQ(second, "done second");
    EXPECT_EQ(most_inside, 1);
    // One after the other from one sender: in the order sent.
    for (const char* request : {"on", "opacity", "off"})
        EXPECT_EQ(platform::send_instance_request(name, folder, request, 10s), std::string("done ") + request);
    std::lock_guard<std::mutex> guard(mutex);
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(heard.end() - 3, heard.end()), (std::vector<std::string>{"on", "opacity", "off"}));
}

}  // namespace
}  // namespace orbalune
