// Matching a program's image name against the running processes.
#include <gtest/gtest.h>

#include "controls/process_match.h"
#include "platform/paths.h"

namespace orbalune {
namespace {

using platform::RunningProcess;

TEST(ProcessMatch, WholeNameWithoutRegardToCase) {
    const std::vector<RunningProcess> list = {
        {"app.exe", ""}, {"Steam.exe", ""}, {"", "game.exe"},
        {"wine64-preloader", "verylongprogram"},  // comm cut from verylongprogramname
        {"bash", "bash"},
    };
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"APP.EXE", true},
        {"steam.exe", true},
        {"Game.exe", true},                 // only the command name is known
        {"verylongprogramname.exe", true},  // its first 15 characters
        {"verylongprogram", true},
        {"verylongprogra", false},  // the command name holds a longer name
        {"a", false},               // no substring matches
        {"app", false},
        {"p.exe", false},
        {"bas", false},
        {"", false},
        {"wine64-preloader", true},
    };
    for (const auto& c : cases) EXPECT_EQ(process_list_contains(list, c.name), c.found) << c.name;
}

TEST(ProcessMatch, FindsThisTestProgramAmongTheRunningOnes) {
    const std::string self = platform::executable_path().filename().string();
    ASSERT_FALSE(self.empty());
    const auto processes = platform::running_processes();
    ASSERT_TRUE(processes.has_value());
    EXPECT_GT(processes->size(), 1u);
    EXPECT_TRUE(is_process_running(self));
    std::string upper = self;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(is_process_running(upper));
    EXPECT_FALSE(is_process_running("no-such-program-" + self));
}

}  // namespace
}  // namespace orbalune
