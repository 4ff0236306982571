#include <gtest/gtest.h>

#include <functional>

#include "config/settings.h"
#include "config/settings_keys.h"
#include "platform/autostart.h"
#include "platform/paths.h"
#include "support/test_env.h"

namespace orbalune {
namespace {
namespace fs = std::filesystem;
using testing::read_file;
using testing::ScopedEnv;
using testing::TempDir;
using testing::write_file;

class SettingsTransferTest : public ::testing::Test {
protected:
    fs::path file() const { return dir.path() / "Orbalune" / "settings.json"; }

    TempDir dir;
    ScopedEnv appdata{"APPDATA", dir.path().string()};
    Settings settings;
};
// Lower-case suite name keeps the tests selectable as "settings".
using settings_transfer = SettingsTransferTest;

TEST_F(settings_transfer, ExportWritesTheShareableKeysInOrder) {
    settings.set("opacity", 0.6);
    settings.set("ui_mode", "light");
    settings.set_effect_speed("ember_flow", 2.0);
    settings.save_profile("Caf\xc3\xa9");
    const fs::path out = dir.path() / "export.json";
    settings.export_to_file(out);

    const std::string text = read_file(out);
    const Json exported = Json::parse(text);
    std::vector<std::string> keys;
    for (auto it = exported.begin(); it != exported.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected = {
        "version", "mode", "opacity", "enabled", "theme", "static_color", "custom_image_path",
        "profiles", "hotkeys", "monitor_settings", "per_monitor_enabled", "schedules",
        "app_triggers", "custom_shaders", "audio_reactive", "stats_enabled", "stats_position",
        "system_widget_enabled", "system_widget_position", "system_widget_monitor",
        "system_widget_custom_x", "system_widget_custom_y", "system_widget_metrics",
        "system_widget_opacity", "system_widget_compact", "system_widget_click_through",
        "transition_duration", "cover_rule", "idle_cover_minutes", "idle_cover_mode"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(exported["version"], "3.0.0");
    EXPECT_EQ(exported["opacity"], 0.6);
    EXPECT_TRUE(text.rfind("{\n  \"version\": \"3.0.0\",\n  \"mode\": \"particles\",", 0) == 0);
    EXPECT_NE(text.find("\"Caf\\u00e9\": {"), std::string::npos);

    // Unwritable destinations go to the caller.
    EXPECT_THROW(settings.export_to_file(dir.path() / "missing" / "x.json"), SettingsFileError);
    EXPECT_THROW(settings.export_to_file(dir.path()), SettingsFileError);
}

TEST_F(settings_transfer, RoundTripRestoresExportedKeysOnly) {
    settings.set("mode", "aurora_drift");
    settings.set("schedules", Json::parse(R"([{"type": "time", "profile": "p"}])"));
    settings.set("system_widget_custom_x", 100);
    const fs::path out = dir.path() / "export.json";
    settings.export_to_file(out);

    TempDir other;
    ScopedEnv other_appdata("APPDATA", other.path().string());
    Settings there;
    there.set("ui_mode", "light");
    there.set("overlay_fps", 120);
    there.set_effect_speed("x", 3.0);
    there.import_from_file(out);
    for (std::string_view key : EXPORT_KEYS) EXPECT_EQ(there.get(key), settings.get(key)) << key;
    EXPECT_EQ(there.ui_mode(), "light");
    EXPECT_EQ(there.overlay_fps(), 120);
    EXPECT_EQ(there.get_effect_speed("x"), 3.0);
    // The import was saved.
    Settings reread;
    EXPECT_EQ(reread.mode(), "aurora_drift");
}

TEST_F(settings_transfer, ImportTakesPresentKeysWhole) {
    settings.save_profile("A");
    settings.save_profile("B");
    settings.set("theme", "frost");
    const fs::path in = dir.path() / "in.json";
    write_file(in, R"({"opacity": 0.5})");
    const Json before = settings.fields();
    settings.import_from_file(in);
    Json expected = before;
    expected["opacity"] = 0.5;
    EXPECT_EQ(settings.fields(), expected);

    write_file(in, R"({"profiles": {"Only": {"mode": "aurora_drift"}}, "effect_palettes": {"a": {}},
                       "hotkeys": {"toggle": "ctrl+t"}, "active_profile": "Only"})");
    EXPECT_EQ(settings.import_from_file(in).message(), "Imported 2 settings");
    EXPECT_EQ(settings.get_profile_names(), std::vector<std::string>{"Only"});
    // Hotkeys are taken action by action: the others keep theirs.
    Json hotkeys = setting_default("hotkeys");
    hotkeys["toggle"] = "ctrl+t";
    EXPECT_EQ(settings.hotkeys(), hotkeys);
    EXPECT_EQ(settings.effect_palette("a"), std::nullopt);
    EXPECT_EQ(settings.active_profile(), "B");
}

TEST_F(settings_transfer, FailedImportChangesNothingAndSaysWhy) {
    settings.set("opacity", 0.7);
    const std::string file_before = read_file(file());
    const Json before = settings.fields();
    const fs::path in = dir.path() / "in.json";
    struct Case {
        const char* content;
        const char* why;
    };
    const Case cases[] = {
        {"{\"opacity\": 0.1", "it is not JSON"},
        {"", "it is not JSON"},
        {"[{\"opacity\": 0.1}]", "its top level is not an object"},
        {"\"text\"", "its top level is not an object"},
        {"{}", "it holds no setting that can be used"},
        {R"({"ui_mode": "light", "effect_speed": {}})", "it holds no setting that can be used"},
        {R"({"mode": 42, "opacity": "loud", "hotkeys": {"toggle": "banana"}})",
         "it holds no setting that can be used (skipped: mode (not an effect), opacity (not a number), "
         "hotkey toggle (not a key combination))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        write_file(in, c.content);
        try {
            settings.import_from_file(in);
            ADD_FAILURE() << "imported";
        } catch (const SettingsFileError& error) {
            EXPECT_EQ(std::string(error.what()), c.why);
        }
        EXPECT_EQ(settings.fields(), before);
        EXPECT_EQ(read_file(file()), file_before);
    }
    try {
        settings.import_from_file(dir.path() / "none.json");
        ADD_FAILURE() << "imported";
    } catch (const SettingsFileError& error) {
        EXPECT_EQ(std::string(error.what()), "it cannot be read");
    }
    EXPECT_EQ(settings.fields(), before);
}

TEST_F(settings_transfer, ImportTakesOnlyValuesTheLoaderCanUse) {
    settings.set("mode", "aurora_drift");
    settings.set("custom_shaders", Json::parse(R"([{"name": "Mine", "filename": "mine.frag"}])"));
    const Json before = settings.fields();
    const fs::path in = dir.path() / "in.json";
    struct Case {
        const char* content;
        const char* message;
        Json changes;  // keys that differ from `before` afterwards
    };
    const Case cases[] = {
        {R"({"mode": "no_such_fx", "opacity": "loud", "enabled": false})",
         "Imported 1 setting; skipped: mode (not an effect), opacity (not a number)",
         Json::parse(R"({"enabled": false})")},
        {R"({"mode": "mine", "opacity": 1.5, "transition_duration": 2.5, "theme": "neon"})",
         "Imported 1 setting; skipped: opacity (out of range), theme (not a theme), "
         "transition_duration (not a whole number)",
         Json::parse(R"({"mode": "mine"})")},
        // A mode may name a user effect the file itself brings.
        {R"({"mode": "theirs", "custom_shaders": [{"name": "Theirs", "filename": "theirs.glsl"}]})",
         "Imported 2 settings",
         Json::parse(R"({"mode": "theirs", "custom_shaders": [{"name": "Theirs", "filename": "theirs.glsl"}]})")},
        {R"({"static_color": "red", "system_widget_position": "middle", "profiles": {"P": {"opacity": "x"}},
             "monitor_settings": {"monitor_1": {"mode": "particles", "opacity": 0.5}}})",
         "Imported 1 setting; skipped: static_color (not a colour), profiles (profile \u201cP\u201d: "
         "opacity not a number), system_widget_position (not a position)",
         Json::parse(R"({"monitor_settings": {"monitor_1": {"mode": "particles", "opacity": 0.5}}})")},
        {R"({"cover_rule": "mouse", "idle_cover_minutes": 121, "idle_cover_mode": "mine",
             "profiles": {"Work": {"cover_rule": "focus"}, "Odd": {"cover_rule": "sometimes"}}})",
         "Imported 1 setting; skipped: profiles (profile \u201cOdd\u201d: cover_rule not a cover rule), "
         "cover_rule (not a cover rule), idle_cover_minutes (out of range)",
         Json::parse(R"({"idle_cover_mode": "mine"})")},
        // Hotkeys action by action: a bad one keeps the current keys.
        {R"({"hotkeys": {"toggle": "banana", "opacity_up": "ctrl+shift+u", "dance": "ctrl+j"}})",
         "Imported 1 setting; skipped: hotkey toggle (not a key combination), hotkey dance (not an action)",
         Json::parse(R"({"hotkeys": {"toggle": "ctrl+alt+d", "opacity_up": "ctrl+shift+u",
                         "opacity_down": "ctrl+alt+down", "next_profile": "ctrl+alt+right",
                         "prev_profile": "ctrl+alt+left"}})")},
        // The same keys twice: the later action keeps them.
        {R"({"hotkeys": {"toggle": "ctrl+k", "next_profile": "ctrl+k"}})",
         "Imported 1 setting; skipped: hotkey toggle (same keys as next_profile)",
         Json::parse(R"({"hotkeys": {"toggle": "", "opacity_up": "ctrl+alt+up",
                         "opacity_down": "ctrl+alt+down", "next_profile": "ctrl+k",
                         "prev_profile": "ctrl+alt+left"}})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        write_file(in, c.content);
        EXPECT_EQ(settings.import_from_file(in).message(), c.message);
        Json expected = before;
        for (auto it = c.changes.begin(); it != c.changes.end(); ++it) expected[it.key()] = it.value();
        EXPECT_EQ(settings.fields(), expected);
        EXPECT_EQ(Settings().fields(), expected);  // as saved
        settings.update([&](Json& fields) { fields = before; });
    }
}

TEST_F(settings_transfer, AutostartEntryFollowsTheSwitch) {
    TempDir xdg;
    ScopedEnv xdg_env("XDG_CONFIG_HOME", xdg.path().string());
    ASSERT_TRUE(settings.set_autostart(true));
    const bool entry_was_file = fs::exists(xdg.path() / "autostart" / "Orbalune.desktop");
    EXPECT_EQ(platform::read_autostart_entry("Orbalune"),
              "\"" + platform::executable_path().string() + "\" --autostart");
    EXPECT_TRUE(settings.autostart());
    EXPECT_EQ(Json::parse(read_file(file()))["autostart"], true);

    ASSERT_TRUE(settings.set_autostart(false));
    EXPECT_EQ(platform::read_autostart_entry("Orbalune"), std::nullopt);
    EXPECT_FALSE(fs::exists(xdg.path() / "autostart" / "Orbalune.desktop"));
    EXPECT_FALSE(settings.autostart());
    EXPECT_TRUE(settings.set_autostart(false));  // a missing entry counts as removed

    // Where the entry is a desktop file, a file in place of its folder makes
    // the switch fail. (The Windows entry is a registry value.)
    if (!entry_was_file) return;
    fs::remove_all(xdg.path() / "autostart");
    write_file(xdg.path() / "autostart", "");
    const std::string before = read_file(file());
    EXPECT_FALSE(settings.set_autostart(true));
    EXPECT_FALSE(settings.autostart());
    EXPECT_EQ(read_file(file()), before);
}

TEST_F(settings_transfer, SwitchedOnAutostartEntryIsWrittenAgainWhenMissingOrForAnotherProgram) {
    TempDir xdg;
    ScopedEnv xdg_env("XDG_CONFIG_HOME", xdg.path().string());
    const std::string ours = "\"" + platform::executable_path().string() + "\" --autostart";
    ASSERT_TRUE(settings.set_autostart(true));
    EXPECT_FALSE(settings.restore_autostart_entry());  // already true
    struct Case {
        const char* name;
        std::function<void()> break_it;
    };
    const Case cases[] = {
        {"removed", [] { platform::set_autostart_entry("Orbalune", false, {}); }},
        {"another program",
         [&] { platform::set_autostart_entry("Orbalune", true, xdg.path() / "moved" / "orbalune.exe"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.break_it();
        EXPECT_TRUE(settings.restore_autostart_entry());
        EXPECT_EQ(platform::read_autostart_entry("Orbalune"), ours);
    }
    // Switched off, nothing is written.
    ASSERT_TRUE(settings.set_autostart(false));
    EXPECT_FALSE(settings.restore_autostart_entry());
    EXPECT_EQ(platform::read_autostart_entry("Orbalune"), std::nullopt);
}

}  // namespace
}  // namespace orbalune
