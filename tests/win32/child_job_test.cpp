// Child processes on Windows: a child in a job object dies when the job's
// handle closes, a shared block is seen by a child that opens it by name, and
// arguments holding quotes and backslashes arrive unchanged. The children are
// this test program started again with a role argument.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/child_process.h"
#include "platform/paths.h"
#include "platform/shared_block.h"

namespace orbalune::platform {
namespace {
using namespace std::chrono_literals;

// The child roles; they run before the tests when the program is started
// with a role argument, and end the process.
int child_role() {
    if (__argc >= 2 && std::strcmp(__argv[1], "--child-sleep") == 0) {
        Sleep(60000);
        ExitProcess(0);
    }
    if (__argc >= 3 && std::strcmp(__argv[1], "--child-block") == 0) {
        // Reads entry 0 of the parent's block, answers in entry 1.
        auto block = SharedBlock::open(__argv[2]);
        if (!block) ExitProcess(3);
        const float value = block->read(0);
        block->write(1, value * 2.0f);
        ExitProcess(value == 1.5f ? 0 : 4);
    }
    if (__argc >= 3 && std::strcmp(__argv[1], "--child-echo") == 0) {
        std::fputs(__argv[2], stdout);
        std::fflush(stdout);
        ExitProcess(__argc == 3 ? 0 : 5);
    }
    return 0;
}
const int role = child_role();

TEST(Win32Children, ClosingTheJobEndsItsChildren) {
    auto group = std::make_unique<ChildGroup>();
    ASSERT_NE(group->native_handle(), nullptr);
    auto child = ChildProcess::spawn(executable_path(), {"--child-sleep"}, *group);
    EXPECT_TRUE(child->alive());
    EXPECT_FALSE(child->wait(300ms));
    group.reset();  // kill-on-close
    EXPECT_TRUE(child->wait(10s));
    EXPECT_FALSE(child->alive());
}

TEST(Win32Children, TerminateAndWait) {
    auto child = ChildProcess::spawn(executable_path(), {"--child-sleep"});
    EXPECT_TRUE(child->alive());
    child->terminate();
    EXPECT_TRUE(child->wait(10s));
    EXPECT_EQ(child->exit_code(), 1);
    child->terminate();  // harmless once ended
}

TEST(Win32Children, SharedBlockSeenByAChild) {
    auto block = SharedBlock::create(unique_block_name("wintest"));
    ASSERT_NE(block, nullptr);
    block->write(0, 1.5f);
    auto child = ChildProcess::spawn(executable_path(), {"--child-block", block->name()});
    ASSERT_TRUE(child->wait(20s));
    EXPECT_EQ(child->exit_code(), 0);
    EXPECT_EQ(block->read(1), 3.0f);
}

TEST(Win32Children, ArgumentsArriveUnchangedAndOutputIsCaptured) {
    // The shape of an overlay child's start values.
    const std::string json =
        R"([{"x":0,"y":0},"static_color",1.0,"#ff0000","C:\\My Pictures\\a b.png\\",null])";
    const auto run = run_captured(executable_path().string(), {"--child-echo", json}, 20s);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->exit_code, 0);
    EXPECT_EQ(run->output, json);
    EXPECT_FALSE(run_captured("orbalune-no-such-tool", {}, 5s).has_value());
}

TEST(Win32Children, ProgramThatDoesNotExistIsAnError) {
    EXPECT_THROW(ChildProcess::spawn("C:\\nowhere\\orbalune.exe", {}), std::runtime_error);
}

}  // namespace
}  // namespace orbalune::platform
