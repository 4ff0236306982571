#include <gtest/gtest.h>

#include "config/settings.h"
#include "support/test_env.h"

namespace orbalune {
namespace {
namespace fs = std::filesystem;
using testing::read_file;
using testing::ScopedEnv;
using testing::TempDir;
using testing::write_file;

class SettingsRecordsTest : public ::testing::Test {
protected:
    fs::path file() const { return dir.path() / "Orbalune" / "settings.json"; }
    // What another process would read from the file right now.
    Json on_disk() const { return Json::parse(read_file(file())); }

    TempDir dir;
    ScopedEnv appdata{"APPDATA", dir.path().string()};
    Settings settings;
};
// Lower-case suite name keeps the tests selectable as "settings".
using settings_records = SettingsRecordsTest;

TEST_F(settings_records, EffectAudioAndSpeed) {
    EXPECT_FALSE(settings.get_effect_audio("aurora_drift").enabled);
    EXPECT_EQ(settings.get_effect_audio("aurora_drift").strength, 1.0);
    EXPECT_EQ(settings.get_effect_speed("aurora_drift"), 1.0);

    settings.set_effect_audio("aurora_drift", std::nullopt, 0.5);
    EXPECT_EQ(on_disk()["effect_audio_reactive"]["aurora_drift"],
              Json::parse(R"({"enabled": false, "strength": 0.5})"));
    settings.set_effect_audio("aurora_drift", true, std::nullopt);
    EXPECT_TRUE(settings.get_effect_audio("aurora_drift").enabled);
    EXPECT_EQ(settings.get_effect_audio("aurora_drift").strength, 0.5);

    settings.set_effect_speed("ember_flow", 2.5);
    EXPECT_EQ(on_disk()["effect_speed"]["ember_flow"], 2.5);
    EXPECT_EQ(settings.get_effect_speed("ember_flow"), 2.5);
}

TEST_F(settings_records, StoredEffectValuesConvertOrFallBack) {
    write_file(file(), R"({
      "effect_audio_reactive": {"a": {"enabled": 1, "strength": "0.75"},
                                "b": {"enabled": "", "strength": "loud"},
                                "c": "not a record"},
      "effect_speed": {"a": " 1.5 ", "b": "fast", "c": null},
      "effect_palettes": {"a": {"mix": 1.0}, "b": 3}})");
    settings.load();
    EXPECT_TRUE(settings.get_effect_audio("a").enabled);
    EXPECT_EQ(settings.get_effect_audio("a").strength, 0.75);
    EXPECT_FALSE(settings.get_effect_audio("b").enabled);
    EXPECT_EQ(settings.get_effect_audio("b").strength, 1.0);
    EXPECT_EQ(settings.get_effect_audio("c").strength, 1.0);
    EXPECT_EQ(settings.get_effect_speed("a"), 1.5);
    EXPECT_EQ(settings.get_effect_speed("b"), 1.0);
    EXPECT_EQ(settings.get_effect_speed("c"), 1.0);
    EXPECT_EQ(settings.effect_palette("a"), Json::parse(R"({"mix": 1.0})"));
    EXPECT_EQ(settings.effect_palette("b"), std::nullopt);
    EXPECT_EQ(settings.effect_palette("none"), std::nullopt);
    // A record that is not an object is replaced when the effect is tuned.
    settings.set_effect_audio("c", true, std::nullopt);
    EXPECT_EQ(on_disk()["effect_audio_reactive"]["c"],
              Json::parse(R"({"enabled": true, "strength": 1.0})"));
    settings.remove_effect_palette("a");
    EXPECT_FALSE(on_disk()["effect_palettes"].contains("a"));
}

TEST_F(settings_records, MonitorRecords) {
    settings.set("mode", "aurora_drift");
    settings.set("static_color", "#ff0000");
    settings.set("per_monitor_enabled", true);
    settings.set_monitor_setting(2, "opacity", 0.5);
    EXPECT_EQ(on_disk()["monitor_settings"]["monitor_2"],
              Json::parse(R"({"mode": "particles", "opacity": 0.5, "static_color": "#0a0a0f",
                              "custom_image_path": ""})"));
    MonitorSettings m2 = settings.get_monitor_settings(2);
    EXPECT_EQ(m2.mode, "particles");
    EXPECT_EQ(m2.opacity, 0.5);
    EXPECT_EQ(m2.static_color, "#0a0a0f");
    // A monitor without a record shows the global values.
    EXPECT_EQ(settings.get_monitor_settings(0).mode, "aurora_drift");
    EXPECT_EQ(settings.get_monitor_settings(0).static_color, "#ff0000");
    // Switched off, records are kept but not used.
    settings.set("per_monitor_enabled", false);
    EXPECT_EQ(settings.get_monitor_settings(2).mode, "aurora_drift");
    EXPECT_EQ(settings.get_monitor_settings(2).opacity, 1.0);
    EXPECT_TRUE(on_disk()["monitor_settings"].contains("monitor_2"));
}

TEST_F(settings_records, ProfilesAreDeepSnapshots) {
    settings.set("per_monitor_enabled", true);
    settings.set_monitor_setting(1, "mode", "ember_flow");
    settings.set("audio_reactive", true);
    settings.set("cover_rule", "focus");
    settings.save_profile("Evening");
    EXPECT_EQ(settings.active_profile(), "Evening");
    EXPECT_EQ(on_disk()["profiles"]["Evening"].size(), 9u);

    settings.set_monitor_setting(1, "mode", "aurora_drift");
    settings.set("opacity", 0.3);
    settings.set("cover_rule", "fullscreen");
    EXPECT_EQ(on_disk()["profiles"]["Evening"]["monitor_settings"]["monitor_1"]["mode"],
              "ember_flow");

    settings.save_profile("Day");
    ASSERT_TRUE(settings.load_profile("Evening"));
    EXPECT_EQ(settings.get_monitor_settings(1).mode, "ember_flow");
    EXPECT_EQ(settings.opacity(), 1.0);
    EXPECT_EQ(settings.cover_rule(), "focus");  // a rule or trigger loading it brings the rule along
    EXPECT_EQ(settings.active_profile(), "Evening");
    EXPECT_EQ(on_disk()["active_profile"], "Evening");
    // Editing after the load leaves the stored profile alone.
    settings.set_monitor_setting(1, "mode", "quiet_contours");
    EXPECT_EQ(settings.profiles()["Evening"]["monitor_settings"]["monitor_1"]["mode"], "ember_flow");

    // Replacing a profile keeps its place in the order.
    settings.save_profile("Evening");
    EXPECT_EQ(settings.get_profile_names(), (std::vector<std::string>{"Evening", "Day"}));

    const std::string before = read_file(file());
    EXPECT_FALSE(settings.load_profile("Night"));
    EXPECT_EQ(read_file(file()), before);

    settings.delete_profile("Day");
    EXPECT_EQ(settings.active_profile(), "Evening");
    settings.delete_profile("Evening");
    EXPECT_EQ(settings.active_profile(), "");
    EXPECT_TRUE(settings.get_profile_names().empty());
}

TEST_F(settings_records, ProfileWithoutAKeyLeavesThatField) {
    write_file(file(), R"({"audio_reactive": true, "opacity": 0.4,
                           "profiles": {"Old": {"mode": "ember_flow"}, "Odd": 5}})");
    settings.load();
    ASSERT_TRUE(settings.load_profile("Old"));
    EXPECT_EQ(settings.mode(), "ember_flow");
    EXPECT_TRUE(settings.audio_reactive());
    EXPECT_EQ(settings.opacity(), 0.4);
    // A profile that is not an object has nothing to load.
    EXPECT_FALSE(settings.load_profile("Odd"));
    EXPECT_EQ(settings.active_profile(), "Old");
}

// The picture fit reads as "stretch" unless the file holds one of the four
// names exactly; whatever was stored stays in the file.
TEST_F(settings_records, ImageFitReadsOnlyKnownNames) {
    EXPECT_EQ(settings.custom_image_fit(), "stretch");
    const std::pair<Json, std::string> cases[] = {
        {"fill", "fill"},       {"fit", "fit"},         {"center", "center"},
        {"stretch", "stretch"}, {"Fill", "stretch"},    {" fit", "stretch"},
        {"", "stretch"},        {"tile", "stretch"},    {2, "stretch"},
        {nullptr, "stretch"},   {Json::array({"fill"}), "stretch"},
    };
    for (const auto& [stored, read] : cases) {
        write_file(file(), Json{{"custom_image_fit", stored}}.dump());
        settings.load();
        EXPECT_EQ(settings.custom_image_fit(), read) << stored.dump();
        EXPECT_EQ(settings.get("custom_image_fit"), stored);
    }
}

// Operations on containers stored with the wrong type neither throw nor
// lose the value until a change needs the container.
TEST_F(settings_records, WrongTypedContainersNeverThrow) {
    write_file(file(), R"({"profiles": [1], "monitor_settings": {"monitor_0": "x"},
                           "per_monitor_enabled": true, "effect_speed": 3,
                           "custom_shaders": {}, "active_profile": 4, "opacity": "x"})");
    settings.load();
    EXPECT_TRUE(settings.get_profile_names().empty());
    EXPECT_FALSE(settings.load_profile("a"));
    EXPECT_NO_THROW(settings.delete_profile("a"));
    EXPECT_EQ(on_disk()["profiles"], Json::parse("[1]"));
    EXPECT_EQ(settings.get_monitor_settings(0).opacity, 1.0);
    EXPECT_EQ(settings.get_effect_speed("a"), 1.0);

    settings.save_profile("a");
    EXPECT_EQ(settings.get_profile_names(), std::vector<std::string>{"a"});
    settings.set_monitor_setting(0, "opacity", 0.6);
    EXPECT_EQ(settings.get_monitor_settings(0).mode, "particles");
    settings.set_effect_speed("a", 2.0);
    settings.append_custom_shader({{"name", "Mine"}, {"filename", "mine.glsl"}});
    const Json disk = on_disk();
    EXPECT_EQ(disk["effect_speed"], Json::parse(R"({"a": 2.0})"));
    EXPECT_EQ(disk["custom_shaders"].size(), 1u);
    EXPECT_EQ(disk["opacity"], "x");
}

}  // namespace
}  // namespace orbalune
