// Blocks left behind by processes that ended without removing them are
// removed; blocks of running processes never are (POSIX shared memory).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/control_block.h"
#include "platform/shared_block.h"

namespace orbalune::platform {
namespace {

namespace fs = std::filesystem;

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
