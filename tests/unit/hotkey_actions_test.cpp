// The hotkey handler's decisions, as a table over the settings it reads.
#include <gtest/gtest.h>

#include "controls/hotkey_actions.h"

namespace orbalune {
namespace {

struct Case {
    const char* what;
    const char* action;
    HotkeyInputs in;
    std::optional<bool> enabled;
    std::optional<double> opacity;
    std::optional<std::string> profile;
    std::string message;
    bool refresh;
};

const std::vector<std::string> ABC = {"a", "b", "c"};

TEST(HotkeyActions, Table) {
    const Case cases[] = {
        {"toggle on", "toggle", {false, 1.0, {}, ""}, true, {}, {}, "Dimmer ON", true},
        {"toggle off", "toggle", {true, 1.0, {}, ""}, false, {}, {}, "Dimmer OFF", true},
        {"up at the top", "opacity_up", {false, 1.0, {}, ""}, {}, 1.0, {}, "Opacity: 100%", false},
        {"up near the top", "opacity_up", {false, 0.95, {}, ""}, {}, 1.0, {}, "Opacity: 100%", false},
        {"up truncates", "opacity_up", {false, 0.555, {}, ""}, {}, 0.655, {}, "Opacity: 65%", false},
        {"up from 0.7 reads 80", "opacity_up", {false, 0.7, {}, ""}, {}, 0.7 + 0.1, {}, "Opacity: 80%", false},
        {"down at the bottom", "opacity_down", {false, 0.1, {}, ""}, {}, 0.1, {}, "Opacity: 10%", false},
        {"down near the bottom", "opacity_down", {false, 0.15, {}, ""}, {}, 0.1, {}, "Opacity: 10%", false},
        {"down truncates", "opacity_down", {false, 0.899, {}, ""}, {}, 0.899 - 0.1, {}, "Opacity: 79%", false},
        {"next from the middle", "next_profile", {false, 1, ABC, "b"}, {}, {}, "c", "Profile: c", true},
        {"next wraps", "next_profile", {false, 1, ABC, "c"}, {}, {}, "a", "Profile: a", true},
        {"next with none active", "next_profile", {false, 1, ABC, ""}, {}, {}, "a", "Profile: a", true},
        {"next with a deleted one active", "next_profile", {false, 1, ABC, "gone"}, {}, {}, "a", "Profile: a", true},
        {"prev from the middle", "prev_profile", {false, 1, ABC, "b"}, {}, {}, "a", "Profile: a", true},
        {"prev wraps", "prev_profile", {false, 1, ABC, "a"}, {}, {}, "c", "Profile: c", true},
        {"prev with none active", "prev_profile", {false, 1, ABC, ""}, {}, {}, "c", "Profile: c", true},
        {"prev with a deleted one active", "prev_profile", {false, 1, ABC, "gone"}, {}, {}, "c", "Profile: c", true},
        {"next with one profile", "next_profile", {false, 1, {"solo"}, "solo"}, {}, {}, "solo", "Profile: solo", true},
        {"prev with one profile", "prev_profile", {false, 1, {"solo"}, "solo"}, {}, {}, "solo", "Profile: solo", true},
        {"next with none", "next_profile", {false, 1, {}, "x"}, {}, {}, {}, "", false},
        {"prev with none", "prev_profile", {false, 1, {}, ""}, {}, {}, {}, "", false},
        {"unknown action", "explode", {true, 0.5, ABC, "a"}, {}, {}, {}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HotkeyOutcome out = decide_hotkey_action(c.action, c.in);
        EXPECT_EQ(out.enabled, c.enabled);
        ASSERT_EQ(out.opacity.has_value(), c.opacity.has_value());
        if (c.opacity) {
            EXPECT_DOUBLE_EQ(*out.opacity, *c.opacity);
        }
        EXPECT_EQ(out.load_profile, c.profile);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(out.refresh_ui, c.refresh);
    }
}

TEST(HotkeyActions, ClampsAreExact) {
    // Stepping down from the default never passes the floor, and up never
    // passes 1.0, however many times.
    HotkeyInputs in;
    for (int i = 0; i < 15; ++i) in.opacity = *decide_hotkey_action("opacity_down", in).opacity;
    EXPECT_EQ(in.opacity, 0.1);
    for (int i = 0; i < 15; ++i) in.opacity = *decide_hotkey_action("opacity_up", in).opacity;
    EXPECT_EQ(in.opacity, 1.0);
}

}  // namespace
}  // namespace orbalune
