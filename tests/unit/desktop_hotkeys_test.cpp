#include "controls/desktop_hotkeys.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/settings_constants.h"

namespace orbalune {
namespace {

using Stored = std::vector<std::pair<std::string, std::string>>;
}  // namespace

void PrintTo(const HotkeyReplacement& r, std::ostream* out) {
    *out << r.action << ": " << r.taken << " -> " << r.chosen;
}

namespace {

Stored defaults() {
    Stored out;
    for (const auto& b : DEFAULT_HOTKEYS) out.emplace_back(std::string(b.action), std::string(b.combination));
    return out;
}

// Which defaults give way, to what, and what the user is told, for the
// combinations other programs hold.
TEST(DesktopHotkeys, FirstFreeAlternativeReplacesATakenDefaultOnly) {
    struct Case {
        const char* what;
        Stored stored;
        std::vector<std::string> taken;
        std::vector<HotkeyReplacement> expected;
        std::string message;
    };
    Stored user_set = defaults();
    user_set[0].second = "ctrl+shift+k";  // toggle
    user_set[1].second = "ctrl+alt+d";    // opacity_up on another action's default
    const Case cases[] = {
        {"every default free", defaults(), {"ctrl+shift+alt+d"}, {}, ""},
        {"default taken", defaults(), {"ctrl+alt+d"}, {{"toggle", "ctrl+alt+d", "ctrl+shift+alt+d"}},
         "Ctrl+Alt+D is used by your desktop: overlays switch with Ctrl+Alt+Shift+D"},
        {"first alternative taken too", defaults(), {"ctrl+alt+d", "ctrl+shift+alt+d"},
         {{"toggle", "ctrl+alt+d", "alt+windows+d"}},
         "Ctrl+Alt+D is used by your desktop: overlays switch with Super+Alt+D"},
        {"every alternative taken: the default stays", defaults(),
         {"ctrl+alt+d", "ctrl+shift+alt+d", "alt+windows+d"}, {}, ""},
        {"combinations the user set", user_set, {"ctrl+shift+k", "ctrl+alt+d"}, {}, ""},
        {"a workspace switcher's arrows", defaults(),
         {"ctrl+alt+up", "ctrl+alt+down", "ctrl+alt+left", "ctrl+alt+right"},
         {{"opacity_up", "ctrl+alt+up", "ctrl+shift+alt+up"},
          {"opacity_down", "ctrl+alt+down", "ctrl+shift+alt+down"},
          {"next_profile", "ctrl+alt+right", "ctrl+shift+alt+right"},
          {"prev_profile", "ctrl+alt+left", "ctrl+shift+alt+left"}},
         "Ctrl+Alt+Up, Ctrl+Alt+Down, Ctrl+Alt+Right and Ctrl+Alt+Left are used by your desktop: "
         "opacity up is Ctrl+Alt+Shift+Up, opacity down is Ctrl+Alt+Shift+Down, next profile is "
         "Ctrl+Alt+Shift+Right and previous profile is Ctrl+Alt+Shift+Left"},
        {"two at once", defaults(), {"ctrl+alt+d", "ctrl+alt+right", "ctrl+shift+alt+right"},
         {{"toggle", "ctrl+alt+d", "ctrl+shift+alt+d"}, {"next_profile", "ctrl+alt+right", "alt+windows+right"}},
         "Ctrl+Alt+D and Ctrl+Alt+Right are used by your desktop: overlays switch with Ctrl+Alt+Shift+D "
         "and next profile is Super+Alt+Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto replacements = choose_hotkey_replacements(c.stored, [&](const KeyCombination& k) {
            return std::find(c.taken.begin(), c.taken.end(), combination_text(k)) != c.taken.end();
        });
        EXPECT_EQ(replacements, c.expected);
        EXPECT_EQ(replacement_message(replacements), c.message);
    }
}

TEST(DesktopHotkeys, CombinationsAreWrittenAsDesktopsWriteThem) {
    EXPECT_EQ(display_combination("windows+alt+page_up"), "Super+Alt+Page Up");
    EXPECT_EQ(display_combination("ctrl+shift+f5"), "Ctrl+Shift+F5");
    EXPECT_EQ(display_combination("shift+ctrl+windows+num_add"), "Super+Ctrl+Shift+Num Add");
}

}  // namespace
}  // namespace orbalune
