// The test registration behind combination_taken_elsewhere, against the real
// Win32 hotkey table (run under Wine in CI).
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/global_keys.h"

namespace orbalune::platform {
namespace {

TEST(Win32KeyGrabProbe, SeesACombinationRegisteredElsewhereAndFreesItsOwn) {
    constexpr unsigned CTRL_ALT = 1u | 4u;
    EXPECT_FALSE(combination_taken_elsewhere(CTRL_ALT, "f11"));
    // Free again after the probe: it can be registered here.
    ASSERT_TRUE(RegisterHotKey(nullptr, 7, MOD_CONTROL | MOD_ALT, VK_F11));
    EXPECT_TRUE(combination_taken_elsewhere(CTRL_ALT, "f11"));
    UnregisterHotKey(nullptr, 7);
    EXPECT_FALSE(combination_taken_elsewhere(CTRL_ALT, "f11"));
    EXPECT_FALSE(combination_taken_elsewhere(CTRL_ALT, "no_such_key"));
}

}  // namespace
}  // namespace orbalune::platform
