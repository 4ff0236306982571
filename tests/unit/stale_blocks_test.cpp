// Blocks left behind by processes that ended without removing them are
// removed; blocks of running processes never are.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/control_block.h"
#include "platform/shared_block.h"

namespace orbalune::platform {
namespace {

namespace fs = std::filesystem;

TEST(BlockCreator, ReadsTheProcessIdOfItsOwnNamesOnly) {
    const struct {
        const char* name;
        std::optional<long> creator;
    } cases[] = {
        {"orbalune_control_4242_123456", 4242},
        {"orbalune_overlay-test-control_77_9", 77},
        {"Local\\orbalune_audio_15_3", 15},
        {"orbalune_control_4242", std::nullopt},        // no random part
        {"orbalune_control_42x_1", std::nullopt},
        {"orbalune__1", std::nullopt},
        {"orbalune_stats_0_1", std::nullopt},
        {"other_control_4242_1", std::nullopt},
        {"xorbalune_control_4242_1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(block_creator(c.name), c.creator) << c.name;
    const std::string own = unique_block_name("stats");
    EXPECT_EQ(block_creator(own), static_cast<long>(::getpid())) << own;
}

// The id of a process that has ended (and been collected).
long ended_process() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

TEST(StaleBlocks, OnlyBlocksOfEndedProcessesAreRemoved) {
    const long gone = ended_process();
    ASSERT_NE(::kill(static_cast<pid_t>(gone), 0), 0);
    // Made as a killed process would have left them: its name, never unlinked.
    const std::string stale_name = "orbalune_control_" + std::to_string(gone) + "_1";
    const std::string stale_shared = "orbalune_audio_" + std::to_string(gone) + "_2";
    auto stale = ControlBlock::create(stale_name, 1.0f);
    auto stale_audio = SharedBlock::create(stale_shared);
    ASSERT_TRUE(stale && stale_audio);
    auto live = ControlBlock::create(unique_block_name("control"), 1.0f);
    // A process that runs (init, another user's for most callers: EPERM).
    const std::string foreign = "orbalune_stats_1_3";
    auto foreign_block = SharedBlock::create(foreign);
    ASSERT_TRUE(live && foreign_block);

    EXPECT_GE(remove_stale_blocks(), 2);
    EXPECT_FALSE(fs::exists("/dev/shm/" + stale_name));
    EXPECT_FALSE(fs::exists("/dev/shm/" + stale_shared));
    EXPECT_TRUE(fs::exists("/dev/shm/" + live->name()));
    EXPECT_TRUE(fs::exists("/dev/shm/" + foreign));
    EXPECT_TRUE(ControlBlock::open(live->name()));
}

}  // namespace
}  // namespace orbalune::platform
