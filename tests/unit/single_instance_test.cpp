// A second launch tells the running instance to show itself: the request
// reaches the listener of the lock's holder, and nobody is told while no one
// listens (still starting, or gone).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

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
    ASSERT_FALSE(platform::is_already_running(name, dir.path()));
    ASSERT_TRUE(platform::is_already_running(name, dir.path()));

    // The first instance is still starting: nobody is told, nothing breaks.
    EXPECT_FALSE(platform::ask_running_instance_to_show(name, dir.path()));

    std::atomic<int> requests{0};
    auto listener = platform::listen_for_show_requests(name, dir.path(), [&] { ++requests; });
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

}  // namespace
}  // namespace orbalune
