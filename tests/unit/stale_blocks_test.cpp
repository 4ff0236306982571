// Shared block names carry their creator's process id, which the removal of
// blocks left by ended processes reads back.
#include <gtest/gtest.h>

#include <string>

#include "platform/control_block.h"
#include "platform/shared_block.h"

namespace orbalune::platform {
namespace {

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
    EXPECT_TRUE(block_creator(own).has_value()) << own;
}

}  // namespace
}  // namespace orbalune::platform
