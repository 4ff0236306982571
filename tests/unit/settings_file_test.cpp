#include "config/settings.h"
#include "config/settings_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "support/test_env.h"

namespace orbalune {
namespace {
namespace fs = std::filesystem;
using testing::read_file;
using testing::ScopedEnv;
using testing::TempDir;
using testing::write_file;

class SettingsFileTest : public ::testing::Test {
protected:
    fs::path config_dir() const { return dir.path() / "Orbalune"; }
    fs::path file_path() const { return config_dir() / "settings.json"; }
    std::string file_text() const { return read_file(file_path()); }

    TempDir dir;
    ScopedEnv appdata{"APPDATA", dir.path().string()};
};
// Lower-case suite names keep the tests selectable as "settings".
using settings_file = SettingsFileTest;

// Only the settings file and the shader folder: no temporary files left over.
std::vector<std::string> entries_of(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const char* const FRESH_FILE = R"({
  "mode": "particles",
  "opacity": 1.0,
  "enabled": true,
  "autostart": false,
  "accent_color": "#4db8ff",
  "static_color": "#0a0a0f",
  "custom_image_path": "",
  "custom_image_fit": "stretch",
  "theme": "ice",
  "ui_mode": "dark",
  "overlay_fps": 60,
  "overlay_vsync": true,
  "overlay_render_scale": 1.0,
  "monitor_settings": {},
  "per_monitor_enabled": false,
  "profiles": {},
  "active_profile": "",
  "hotkeys": {
    "toggle": "ctrl+alt+d",
    "opacity_up": "ctrl+alt+up",
    "opacity_down": "ctrl+alt+down",
    "next_profile": "ctrl+alt+right",
    "prev_profile": "ctrl+alt+left"
  },
  "transition_duration": 500,
  "schedules": [],
  "app_triggers": [],
  "custom_shaders": [],
  "audio_reactive": false,
  "stats_enabled": false,
  "stats_position": "top_right",
  "system_widget_enabled": false,
  "system_widget_position": "top_right",
  "system_widget_monitor": 0,
  "system_widget_custom_x": null,
  "system_widget_custom_y": null,
  "system_widget_metrics": {
    "cpu": true,
    "ram": true,
    "gpu_usage": true,
    "gpu_temp": true,
    "network": true
  },
  "system_widget_opacity": 0.85,
  "system_widget_compact": false,
  "system_widget_click_through": true,
  "effect_palettes": {},
  "effect_audio_reactive": {},
  "effect_speed": {},
  "cover_rule": "fullscreen",
  "idle_cover_minutes": 0,
  "idle_cover_mode": "solid_black"
})";

TEST_F(settings_file, FreshSaveWritesEveryKeyInTableOrder) {
    Settings settings;
    EXPECT_TRUE(fs::is_directory(config_dir() / "shaders"));
    EXPECT_EQ(settings.config_file(), file_path());
    EXPECT_FALSE(fs::exists(file_path()));  // constructing never writes

    settings.save();
    EXPECT_EQ(file_text(), FRESH_FILE);
    settings.set("enabled", false);
    settings.set("opacity", 0.5);
    EXPECT_EQ(entries_of(config_dir()), (std::vector<std::string>{"settings.json", "shaders"}));
    // A second record reads back exactly what the first one holds.
    Settings again;
    EXPECT_EQ(again.fields(), settings.fields());
    EXPECT_FALSE(again.enabled());
}

// Each case starts from a record loaded from PRIOR, then loads `file`; the
// check sees the record and the text of the next save.
struct LoadCase {
    const char* name;
    std::string file;
    std::function<void(const Settings&, const std::string& saved)> check;
};

const char* const PRIOR = R"({"mode": "prior_mode", "opacity": 0.3, "theme": "frost"})";

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

TEST_F(settings_file, LoadAndSaveCases) {
    const std::vector<LoadCase> cases = {
        {"legacy animation key stands in for mode", R"({"animation": "ember_flow"})",
         [](const Settings& s, const std::string& saved) {
             EXPECT_EQ(s.mode(), "ember_flow");
             EXPECT_EQ(s.opacity(), 1.0);  // missing keys get defaults, not prior values
             EXPECT_EQ(s.theme(), "ice");
             // The legacy key stays where it was; owned keys follow in table order.
             EXPECT_TRUE(starts_with(saved, "{\n  \"animation\": \"ember_flow\",\n  \"mode\": "
                                            "\"ember_flow\",\n  \"opacity\": 1.0,\n"));
         }},
        {"mode wins over animation", R"({"mode": "aurora_drift", "animation": "ember_flow"})",
         [](const Settings& s, const std::string& saved) {
             EXPECT_EQ(s.mode(), "aurora_drift");
             EXPECT_TRUE(starts_with(saved, "{\n  \"mode\": \"aurora_drift\",\n  \"animation\": "
                                            "\"ember_flow\",\n  \"opacity\": 1.0,"));
         }},
        {"unknown keys keep value and place",
         R"({"zz_note": {"a": [1, 2.5]}, "opacity": 0.5, "yy": "x"})",
         [](const Settings& s, const std::string& saved) {
             EXPECT_EQ(s.opacity(), 0.5);
             EXPECT_TRUE(starts_with(saved, "{\n  \"zz_note\": {\n    \"a\": [\n      1,\n      "
                                            "2.5\n    ]\n  },\n  \"opacity\": 0.5,\n  \"yy\": "
                                            "\"x\",\n  \"mode\": \"particles\",\n  \"enabled\""));
         }},
        {"truncated file changes nothing", R"({"mode": "aurora_dr)",
         [](const Settings& s, const std::string& saved) {
             EXPECT_EQ(s.mode(), "prior_mode");
             EXPECT_EQ(s.opacity(), 0.3);
             EXPECT_EQ(s.theme(), "frost");
             // The next save replaces the broken file with the record's keys only.
             EXPECT_TRUE(starts_with(saved, "{\n  \"mode\": \"prior_mode\",\n  \"opacity\": 0.3,"));
         }},
        {"array top level changes nothing", R"([{"mode": "aurora_drift"}])",
         [](const Settings& s, const std::string& saved) {
             EXPECT_EQ(s.mode(), "prior_mode");
             EXPECT_TRUE(starts_with(saved, "{\n  \"mode\": \"prior_mode\","));
         }},
        {"empty file changes nothing", "",
         [](const Settings& s, const std::string&) { EXPECT_EQ(s.theme(), "frost"); }},
        {"numbers keep their shortest exact form",
         R"({"opacity": 0.30000000000000004, "overlay_render_scale": 1e-07, "overlay_fps": 120,
             "system_widget_custom_x": -1920, "system_widget_opacity": 1})",
         [](const Settings& s, const std::string& saved) {
             EXPECT_EQ(s.opacity(), 0.1 + 0.2);
             EXPECT_EQ(s.overlay_render_scale(), 1e-7);
             EXPECT_EQ(s.system_widget_custom_x(), -1920.0);
             EXPECT_EQ(s.system_widget_custom_y(), std::nullopt);
             EXPECT_NE(saved.find("\"opacity\": 0.30000000000000004,"), std::string::npos);
             EXPECT_NE(saved.find("\"overlay_render_scale\": 1e-07,"), std::string::npos);
             EXPECT_NE(saved.find("\"overlay_fps\": 120,"), std::string::npos);
             EXPECT_NE(saved.find("\"system_widget_custom_x\": -1920,"), std::string::npos);
             EXPECT_NE(saved.find("\"system_widget_custom_y\": null,"), std::string::npos);
             EXPECT_NE(saved.find("\"system_widget_opacity\": 1,"), std::string::npos);
         }},
        {"text beyond ASCII is escaped and reads back unchanged",
         "{\"profiles\": {\"caf\xc3\xa9 \xf0\x9f\x8e\xae\": {\"mode\": \"x\"}},"
         " \"custom_image_path\": \"C:/Bilder/\xc3\x9f.png\"}",
         [](const Settings& s, const std::string& saved) {
             EXPECT_EQ(s.get_profile_names(),
                       std::vector<std::string>{"caf\xc3\xa9 \xf0\x9f\x8e\xae"});
             EXPECT_EQ(s.custom_image_path(), "C:/Bilder/\xc3\x9f.png");
             EXPECT_NE(saved.find("\"caf\\u00e9 \\ud83c\\udfae\": {"), std::string::npos);
             EXPECT_NE(saved.find("\"C:/Bilder/\\u00df.png\""), std::string::npos);
             for (unsigned char c : saved) EXPECT_LT(c, 0x80);
         }},
        {"wrong types are kept and read as defaults",
         R"({"opacity": "high", "hotkeys": 3, "overlay_fps": "fast", "enabled": "yes",
             "profiles": [1], "system_widget_custom_x": "left", "schedules": {"a": 1},
             "transition_duration": 1e300, "mode": null, "system_widget_monitor": 1.9})",
         [](const Settings& s, const std::string& saved) {
             EXPECT_EQ(s.get("opacity"), "high");
             EXPECT_EQ(s.opacity(), 1.0);
             EXPECT_EQ(s.hotkeys(), setting_default("hotkeys"));
             EXPECT_EQ(s.overlay_fps(), 60);
             EXPECT_TRUE(s.enabled());
             EXPECT_TRUE(s.profiles().empty());
             EXPECT_EQ(s.system_widget_custom_x(), std::nullopt);
             EXPECT_TRUE(s.schedules().is_array());
             EXPECT_EQ(s.transition_duration(), 500);
             EXPECT_EQ(s.mode(), "particles");
             EXPECT_EQ(s.system_widget_monitor(), 1);
             EXPECT_NE(saved.find("\"opacity\": \"high\","), std::string::npos);
             EXPECT_NE(saved.find("\"hotkeys\": 3,"), std::string::npos);
             EXPECT_NE(saved.find("\"mode\": null,"), std::string::npos);
         }},
        {"cover rule and idle minutes outside their ranges are kept and read as defaults",
         R"({"cover_rule": "mouse", "idle_cover_minutes": 121, "idle_cover_mode": "aurora_drift"})",
         [](const Settings& s, const std::string& saved) {
             EXPECT_EQ(s.cover_rule(), "fullscreen");
             EXPECT_EQ(s.idle_cover_minutes(), 0);
             EXPECT_EQ(s.idle_cover_mode(), "aurora_drift");
             EXPECT_NE(saved.find("\"cover_rule\": \"mouse\","), std::string::npos);
         }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(file_path(), PRIOR);
        Settings settings;
        write_file(file_path(), c.file);
        settings.load();
        const Json loaded = settings.fields();
        settings.save();
        const std::string first = file_text();
        c.check(settings, first);
        // Saving again, and reloading what was saved, changes nothing.
        settings.load();
        EXPECT_EQ(settings.fields(), loaded);
        settings.save();
        EXPECT_EQ(file_text(), first);
    }
}

TEST_F(settings_file, HandEditTakesEffectAtNextLoad) {
    Settings settings;
    settings.set("opacity", 0.4);
    write_file(file_path(), R"({"mode": "aurora_drift"})");
    settings.load();
    EXPECT_EQ(settings.opacity(), 1.0);
    EXPECT_EQ(settings.mode(), "aurora_drift");
}

// Which keys the file lacked when the record was made: the application's
// first-start choices hang on it, so a save must not change the answer.
TEST_F(settings_file, KeysUnsetAtStartAreThoseTheFileLacked) {
    struct Case {
        const char* file;  // nullptr: no file
        bool hotkeys_unset, opacity_unset;
    };
    for (const Case c : {Case{nullptr, true, true}, Case{R"({"opacity": 0.5})", true, false},
                         Case{R"({"hotkeys": {}, "opacity": 0.5})", false, false},
                         Case{R"({"hotkeys": {"toggle": "ctr)", false, false}}) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        std::error_code ec;
        fs::remove(file_path(), ec);
        if (c.file) write_file(file_path(), c.file);
        Settings settings;
        settings.set("theme", "frost");  // writes every key
        EXPECT_EQ(settings.unset_at_start("hotkeys"), c.hotkeys_unset);
        EXPECT_EQ(settings.unset_at_start("opacity"), c.opacity_unset);
        EXPECT_EQ(Settings().unset_at_start("hotkeys"), false);  // the next start finds them
    }
}

TEST_F(settings_file, ThemeColorsFallBackToIce) {
    Settings settings;
    settings.set("theme", "aurora");
    EXPECT_EQ(settings.get_theme_colors().accent, "#4de8b0");
    EXPECT_EQ(settings.get_theme_colors().accent_hover, "#38d49c");
    settings.set("theme", "neon");
    EXPECT_EQ(settings.get_theme_colors().accent, "#4f9fff");
    settings.set("theme", 7);
    EXPECT_EQ(settings.get_theme_colors().accent_hover, "#3a8bef");
}

TEST_F(settings_file, FailedWriteIsSilentAndKeepsTheRecord) {
    Settings settings;
    // A folder in the file's place makes every write fail.
    fs::create_directories(file_path() / "blocker");
    EXPECT_NO_THROW(settings.set("opacity", 0.5));
    EXPECT_EQ(settings.opacity(), 0.5);
    EXPECT_EQ(entries_of(config_dir()), (std::vector<std::string>{"settings.json", "shaders"}));
    fs::remove_all(file_path());
    settings.save();
    EXPECT_NE(file_text().find("\"opacity\": 0.5,"), std::string::npos);
}

TEST_F(settings_file, UpdateChangesAndSavesOrNothing) {
    Settings settings;
    settings.update([](Json& f) {
        f["opacity"] = 0.7;
        f["custom_shaders"].push_back({{"name", "Mine"}, {"filename", "mine.glsl"}});
    });
    Settings reader;
    EXPECT_EQ(reader.opacity(), 0.7);
    EXPECT_EQ(reader.custom_shaders().size(), 1u);
    EXPECT_THROW(settings.update([](Json& f) {
        f["opacity"] = 0.2;
        throw std::runtime_error("cancelled");
    }),
                 std::runtime_error);
    EXPECT_EQ(settings.opacity(), 0.7);
    EXPECT_THROW(settings.set("no_such_key", 1), std::invalid_argument);
}

// A reload running between a change and its save would undo the change;
// the lock makes change + save one step.
TEST_F(settings_file, ReloadsNeverUndoChanges) {
    Settings settings;
    std::atomic<bool> stop{false};
    std::thread watcher([&] {
        while (!stop) settings.load();
    });
    bool all_kept = true;
    for (int i = 1; i <= 100; ++i) {
        settings.update([i](Json& f) { f["transition_duration"] = i; });
        all_kept = all_kept && settings.transition_duration() == i;
    }
    stop = true;
    watcher.join();
    EXPECT_TRUE(all_kept);
}

// Notices of a record, in order, as "kept:<file name>", "failing" or
// "bad:<key>=<value>".
struct NoticeLog {
    std::vector<std::string> lines;
    std::function<void(const SettingsNotice&)> handler() {
        return [this](const SettingsNotice& n) {
            switch (n.kind) {
                case SettingsNotice::Kind::KEPT_UNREADABLE_FILE:
                    lines.push_back("kept:" + n.path.filename().string());
                    break;
                case SettingsNotice::Kind::SAVES_FAILING: lines.push_back("failing"); break;
                case SettingsNotice::Kind::BAD_VALUE: lines.push_back("bad:" + n.key + "=" + n.value); break;
            }
        };
    }
};

// Hand edits of the cover rule and the idle minutes, one after another
// (every watch tick reloads): a value outside the key's range reads as the
// default and is told once, until another bad value comes.
TEST_F(settings_file, ValuesOutsideTheirRangeAreToldOnceAndReadAsDefaults) {
    struct Step {
        const char* file;
        std::string rule;
        int minutes;
        std::vector<std::string> told;
    };
    const Step steps[] = {
        {R"({"cover_rule": "focus", "idle_cover_minutes": 120})", "focus", 120, {}},
        {R"({"cover_rule": "fullscreen_or_focus", "idle_cover_minutes": 1})", "fullscreen_or_focus", 1, {}},
        {R"({"cover_rule": "Focus", "idle_cover_minutes": 0})", "fullscreen", 0, {"bad:cover_rule=\"Focus\""}},
        {R"({"cover_rule": "Focus", "idle_cover_minutes": 0})", "fullscreen", 0, {}},  // same: not again
        {R"({"cover_rule": 2, "idle_cover_minutes": -1})", "fullscreen", 0,
         {"bad:cover_rule=2", "bad:idle_cover_minutes=-1"}},
        {R"({"idle_cover_minutes": 2.5})", "fullscreen", 0, {"bad:idle_cover_minutes=2.5"}},
        {R"({"idle_cover_minutes": "10"})", "fullscreen", 0, {"bad:idle_cover_minutes=\"10\""}},
        {R"({"idle_cover_minutes": 10})", "fullscreen", 10, {}},
        {R"({"idle_cover_minutes": "10"})", "fullscreen", 0, {"bad:idle_cover_minutes=\"10\""}},  // told again after a good one
    };
    Settings settings;
    NoticeLog log;
    settings.set_notice_handler(log.handler());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.file);
        write_file(file_path(), step.file);
        settings.load();
        EXPECT_EQ(settings.cover_rule(), step.rule);
        EXPECT_EQ(settings.idle_cover_minutes(), step.minutes);
        EXPECT_EQ(std::exchange(log.lines, {}), step.told);
    }
}

std::vector<fs::path> kept_files(const fs::path& folder) {
    std::vector<fs::path> kept;
    if (!fs::exists(folder)) return kept;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with("settings.json.unreadable-")) kept.push_back(e.path());
    return kept;
}

// A hand edit that leaves the file unparsable is kept, byte for byte, before
// the next save replaces it, and the user is told once where it is.
TEST_F(settings_file, UnparsableFileIsKeptBeforeASaveReplacesIt) {
    struct Case {
        const char* name;
        std::string text;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"edit cut short", "{\"opacity\": 0.3, \"my_note\": \"keep me\",\n  \"mode\": \"aur", true},
        {"array top level", R"([{"mode": "aurora_drift"}])", true},
        {"bytes that are not text", std::string("\x00\xff{\x01\"", 5), true},
        {"empty file: nothing to keep", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& old : kept_files(config_dir())) fs::remove(old);
        write_file(file_path(), PRIOR);
        Settings settings;
        write_file(file_path(), c.text);
        settings.load();
        // The save comes before anyone listens: the notice waits.
        settings.set("opacity", 0.6);
        NoticeLog log;
        settings.set_notice_handler(log.handler());

        const auto kept = kept_files(config_dir());
        ASSERT_EQ(kept.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(read_file(kept[0]), c.text);
            // settings.json.unreadable-YYYYMMDD-HHMMSS
            const std::string name = kept[0].filename().string();
            EXPECT_EQ(name.size(), std::string("settings.json.unreadable-").size() + 15) << name;
            EXPECT_EQ(log.lines, std::vector<std::string>{"kept:" + name});
        } else {
            EXPECT_TRUE(log.lines.empty());
        }
        // The new file is whole and holds the record.
        Settings reader;
        EXPECT_EQ(reader.opacity(), 0.6);
        EXPECT_EQ(reader.mode(), "prior_mode");
        // Later saves replace a good file: nothing more is kept or told.
        settings.set("opacity", 0.7);
        EXPECT_EQ(kept_files(config_dir()).size(), kept.size());
        EXPECT_EQ(log.lines.size(), c.kept ? 1u : 0u);
    }
}

// While saves fail the record runs on its own values, says so once, and
// keeps an unparsable file it could not copy untouched.
TEST_F(settings_file, FailingSavesAreToldOnceAndKeepTheRecord) {
    Settings settings;
    settings.set("opacity", 0.5);
    NoticeLog log;
    settings.set_notice_handler(log.handler());

    // A folder in the file's place: every write fails, every read too.
    fs::remove(file_path());
    fs::create_directories(file_path() / "blocker");
    settings.set("opacity", 0.8);
    settings.set("theme", "frost");
    settings.load();
    EXPECT_EQ(settings.opacity(), 0.8);
    EXPECT_EQ(settings.theme(), "frost");
    EXPECT_EQ(log.lines, std::vector<std::string>{"failing"});

    // Writable again: the next save writes the record, and a later failure
    // is told again.
    fs::remove_all(file_path());
    settings.set("overlay_fps", 30);
    EXPECT_EQ(Settings().theme(), "frost");
    fs::remove(file_path());
    fs::create_directories(file_path() / "blocker");
    settings.set("overlay_fps", 90);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"failing", "failing"}));
}

// A save whose write fails leaves the file as it was; a reload then keeps
// the record's newer values unless the file was edited since.
TEST_F(settings_file, ReloadAfterAFailedSaveKeepsTheRecordUntilAHandEdit) {
    Settings settings;
    settings.set("opacity", 0.5);
    NoticeLog log;
    settings.set_notice_handler(log.handler());
    // An unparsable file that cannot be kept (its name is taken by a folder
    // for every second of the next minute) is never overwritten.
    const std::string broken = R"({"opacity": 0.9, "mine": )";
    write_file(file_path(), broken);
    settings.load();
    const auto now = std::chrono::system_clock::now();
    std::vector<fs::path> blockers;
    for (int s = 0; s < 5; ++s) {
        const auto t = std::chrono::floor<std::chrono::seconds>(now + std::chrono::seconds(s));
        const auto day = std::chrono::floor<std::chrono::days>(t);
        const std::chrono::year_month_day date{day};
        const std::chrono::hh_mm_ss time{t - day};
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                      static_cast<int>(time.seconds().count()));
        const std::string base = "settings.json.unreadable-" + std::string(stamp);
        for (int n = 1; n <= 100; ++n)
            fs::create_directories(config_dir() / (n == 1 ? base : base + "-" + std::to_string(n)) / "x");
    }
    settings.set("opacity", 0.25);
    EXPECT_EQ(file_text(), broken);
    EXPECT_EQ(log.lines, std::vector<std::string>{"failing"});
    settings.load();
    EXPECT_EQ(settings.opacity(), 0.25);
    // A hand edit made since wins.
    write_file(file_path(), R"({"opacity": 0.4})");
    settings.load();
    EXPECT_EQ(settings.opacity(), 0.4);
}

// Temporary files of a save killed before its rename are removed when the
// next record is made; other files stay.
TEST_F(settings_file, LeftoversOfAKilledSaveAreRemovedAtStart) {
    fs::create_directories(config_dir());
    write_file(config_dir() / ".settings.json.12345.tmp", "{\"half");
    write_file(config_dir() / ".settings.json.tmp", "not ours");
    write_file(config_dir() / "notes.tmp", "not ours");
    Settings settings;
    EXPECT_EQ(entries_of(config_dir()),
              (std::vector<std::string>{".settings.json.tmp", "notes.tmp", "shaders"}));
}

TEST(settings_folders, WithoutAppDataTheWorkingDirectoryHoldsTheFolders) {
    TempDir dir;
    ScopedEnv appdata("APPDATA", std::nullopt);
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    const fs::path old_cwd = fs::current_path();
    fs::current_path(dir.path());
    {
        Settings settings;
        settings.save();
        fs::current_path(old_cwd);
        // The location was fixed when the record was made.
        settings.set("opacity", 0.25);
        EXPECT_EQ(settings.config_dir(), dir.path() / "Orbalune");
    }
    fs::current_path(old_cwd);
    EXPECT_TRUE(fs::is_directory(dir.path() / "Orbalune" / "shaders"));
    EXPECT_NE(read_file(dir.path() / "Orbalune" / "settings.json").find("\"opacity\": 0.25"),
              std::string::npos);
}

}  // namespace
}  // namespace orbalune
