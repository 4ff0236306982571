// The test grab that tells whether another program owns a combination, on a
// desktop whose window manager (openbox, default configuration) binds
// Ctrl+Alt+arrows to workspace switching.
#include <gtest/gtest.h>

#include "controls/key_names.h"
#include "platform/global_keys.h"
#include "support/x11/test_desktop.h"

namespace orbalune {
namespace {

TEST(KeyGrabProbe, FindsTheWindowManagersBindingsAndLeavesFreeKeysFree) {
    testing::TestDesktop desktop({.monitors = 2});
    struct Case {
        const char* combination;
        bool taken;
    };
    for (const Case c : {Case{"ctrl+alt+left", true}, Case{"ctrl+alt+right", true},
                         Case{"ctrl+alt+up", true}, Case{"ctrl+alt+d", false},
                         Case{"ctrl+shift+f5", false}}) {
        SCOPED_TRACE(c.combination);
        const auto parsed = parse_combination(c.combination);
        ASSERT_TRUE(parsed);
        // The window manager takes its keys a moment after it is up.
        if (c.taken)
            testing::wait_until(
                [&] { return platform::combination_taken_elsewhere(parsed->modifiers, parsed->key); },
                std::chrono::seconds(5));
        EXPECT_EQ(platform::combination_taken_elsewhere(parsed->modifiers, parsed->key), c.taken);
        // The probe leaves nothing grabbed: asking again gives the same.
        EXPECT_EQ(platform::combination_taken_elsewhere(parsed->modifiers, parsed->key), c.taken);
    }
}

}  // namespace
}  // namespace orbalune
