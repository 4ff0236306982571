#include <gtest/gtest.h>

#include "config/monitor_identity.h"
#include "config/settings.h"
#include "support/test_env.h"

namespace orbalune {
namespace {

// A record with a mode to tell it by and, unless empty, an identity.
Json record(const std::string& mode, const std::string& identity = "") {
    Json r = {{"mode", mode}, {"opacity", 0.5}};
    if (!identity.empty()) r[MONITOR_IDENTITY_FIELD] = identity;
    return r;
}

TEST(MonitorIdentity, RecordsFollowTheirMonitorsThroughTheList) {
    struct Case {
        const char* what;
        Json records;
        std::vector<std::string> identities;
        Json expected;
    };
    const Case cases[] = {
        {"same order: unchanged",
         {{"monitor_0", record("a", "A")}, {"monitor_1", record("b", "B")}}, {"A", "B"},
         {{"monitor_0", record("a", "A")}, {"monitor_1", record("b", "B")}}},
        {"listed the other way round: swapped",
         {{"monitor_0", record("a", "A")}, {"monitor_1", record("b", "B")}}, {"B", "A"},
         {{"monitor_0", record("b", "B")}, {"monitor_1", record("a", "A")}}},
        {"a monitor joins in front: both move one on",
         {{"monitor_0", record("a", "A")}, {"monitor_1", record("b", "B")}}, {"C", "A", "B"},
         {{"monitor_1", record("a", "A")}, {"monitor_2", record("b", "B")}}},
        // An older file: records take the monitors now at their index.
        {"no identities yet: adopted by index",
         {{"monitor_0", record("a")}, {"monitor_1", record("b")}}, {"A", "B"},
         {{"monitor_0", record("a", "A")}, {"monitor_1", record("b", "B")}}},
        {"identity unreadable: by index, nothing stamped",
         {{"monitor_0", record("a")}, {"monitor_1", record("b", "B")}}, {"", "B"},
         {{"monitor_0", record("a")}, {"monitor_1", record("b", "B")}}},
        // A monitor not attached keeps its record (and identity) for when it
        // returns, unless a listed monitor's record moves into its place.
        {"absent monitor keeps its place",
         {{"monitor_0", record("a", "A")}, {"monitor_1", record("x", "X")}}, {"A", "B"},
         {{"monitor_0", record("a", "A")}, {"monitor_1", record("x", "X")}}},
        {"absent monitor gives way to a moved one",
         {{"monitor_0", record("x", "X")}, {"monitor_1", record("a", "A")}}, {"A"},
         {{"monitor_0", record("a", "A")}}},
        {"other keys untouched", {{"note", "kept"}, {"monitor_0", record("a", "A")}}, {"B", "A"},
         {{"monitor_1", record("a", "A")}, {"note", "kept"}}},
    };
    for (const auto& c : cases) {
        const Json migrated = migrate_monitor_records(c.records, c.identities);
        // Order of keys does not matter to the file's reader.
        EXPECT_EQ(Json(nlohmann::json(migrated)), Json(nlohmann::json(c.expected)))
            << c.what << ": " << migrated.dump();
    }
}

TEST(MonitorIdentity, SettingsMoveRecordsAndStampNewOnes) {
    testing::TempDir dir;
    testing::ScopedEnv appdata("APPDATA", dir.path().string());
    const auto path = dir.path() / "Orbalune" / "settings.json";
    testing::write_file(path, R"({"per_monitor_enabled": true, "monitor_settings": {
        "monitor_0": {"mode": "a", "opacity": 0.5, "identity": "A"},
        "monitor_1": {"mode": "b", "opacity": 0.5, "identity": "B"}}})");
    Settings settings;
    settings.adopt_monitor_identities({"B", "A"});
    EXPECT_EQ(settings.get_monitor_settings(0).mode, "b");
    EXPECT_EQ(settings.get_monitor_settings(1).mode, "a");
    // Saved: a fresh reader sees the move.
    Settings reread;
    EXPECT_EQ(reread.get_monitor_settings(0).mode, "b");
    // A record written now belongs to the monitor at its index.
    settings.adopt_monitor_identities({"B", "A", "C"});
    settings.set_monitor_setting(2, "mode", "c");
    settings.adopt_monitor_identities({"C", "B", "A"});
    EXPECT_EQ(settings.get_monitor_settings(0).mode, "c");
    EXPECT_EQ(settings.get_monitor_settings(2).mode, "a");
}

}  // namespace
}  // namespace orbalune
