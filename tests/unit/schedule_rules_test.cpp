// Time windows and the rule check's precedence.
#include <gtest/gtest.h>

#include <set>

#include "controls/rules.h"

namespace orbalune {
namespace {

constexpr int MONDAY = 0, FRIDAY = 4, SATURDAY = 5;

TEST(TimeInRange, WindowsWithinADayAndAcrossMidnight) {
    const struct {
        const char *start, *end, *now;
        bool in;
    } cases[] = {
        {"22:00", "08:00", "22:00", true},  {"22:00", "08:00", "23:59", true},
        {"22:00", "08:00", "00:00", true},  {"22:00", "08:00", "08:00", true},
        {"22:00", "08:00", "08:01", false}, {"22:00", "08:00", "21:59", false},
        {"09:00", "17:30", "09:00", true},  {"09:00", "17:30", "17:30", true},
        {"09:00", "17:30", "17:31", false}, {"09:00", "17:30", "08:59", false},
        {"12:00", "12:00", "12:00", true},  {"12:00", "12:00", "12:01", false},
        {"12:00", "12:00", "11:59", false}, {"", "08:00", "07:00", false},
        {"22:00", "", "23:00", false},
        // An unpadded "7:30" means 07:30, not a window across midnight;
        // what is not a time of day never matches.
        {"7:30", "10:00", "06:00", false}, {"7:30", "10:00", "07:30", true},
        {"25:00", "08:00", "23:00", false}, {"22:00", "7", "23:00", false},
        {"22:00", "08:60", "23:00", false}, {" 22:00", "08:00", "23:00", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(time_in_range(c.start, c.end, c.now), c.in)
            << c.start << "-" << c.end << " at " << c.now;
    EXPECT_EQ(normalized_time("7:05"), "07:05");
    EXPECT_EQ(normalized_time("23:59"), "23:59");
    for (const char* bad : {"", "7", "24:00", "12:5", "12:345", "ab:cd", "-1:00", "12-30", "1:2:3"})
        EXPECT_EQ(normalized_time(bad), std::nullopt) << bad;
}

struct Apps {
    std::set<std::string> running;
    std::vector<std::string> asked;
    std::function<bool(const std::string&)> predicate() {
        return [this](const std::string& name) {
            asked.push_back(name);
            return running.count(name) > 0;
        };
    }
};

Json rules(const char* text) { return Json::parse(text); }

TEST(RuleCheck, WeekdayIsTodayEvenAfterMidnight) {
    const Json friday_night = rules(R"([{"type":"time","start":"22:00","end":"08:00","days":[4],"profile":"night"}])");
    Apps apps;
    EXPECT_EQ(profile_to_load(friday_night, "", {FRIDAY, "07:59"}, apps.predicate()), "night");
    EXPECT_EQ(profile_to_load(friday_night, "", {FRIDAY, "23:30"}, apps.predicate()), "night");
    EXPECT_EQ(profile_to_load(friday_night, "", {SATURDAY, "01:00"}, apps.predicate()), std::nullopt);
    EXPECT_EQ(profile_to_load(friday_night, "", {FRIDAY, "12:00"}, apps.predicate()), std::nullopt);
}

TEST(RuleCheck, FirstMatchingRuleWhoseProfileIsNotActiveWins) {
    const Json list = rules(R"([
        {"type":"time","start":"00:00","end":"23:59","days":[0],"profile":""},
        {"type":"time","start":"00:00","end":"23:59","days":[0],"profile":"work","enabled":false},
        {"type":"time","start":"00:00","end":"23:59","days":[0],"profile":"day"},
        {"type":"app","exe_name":"game.exe","profile":"gaming"},
        {"type":"time","start":"00:00","end":"23:59","days":[0],"profile":"late"}
    ])");
    Apps apps;
    apps.running = {"game.exe"};
    // The empty profile and the disabled rule do not end the search.
    EXPECT_EQ(profile_to_load(list, "", {MONDAY, "10:00"}, apps.predicate()), "day");
    EXPECT_TRUE(apps.asked.empty());  // the search ended before the app rule
    // The already active profile does not end it either.
    EXPECT_EQ(profile_to_load(list, "day", {MONDAY, "10:00"}, apps.predicate()), "gaming");
    EXPECT_EQ(apps.asked, std::vector<std::string>{"game.exe"});
    EXPECT_EQ(profile_to_load(list, "gaming", {MONDAY, "10:00"}, apps.predicate()), "day");
    apps.running.clear();
    EXPECT_EQ(profile_to_load(list, "day", {MONDAY, "10:00"}, apps.predicate()), "late");
}

TEST(RuleCheck, ReadersDefaultsAndIgnoredRecords) {
    const Json list = rules(R"([
        "not a record",
        {"type":"weekly","start":"00:00","end":"23:59","days":[0],"profile":"odd"},
        {"start":"00:00","end":"23:59","days":[0],"profile":"untyped"},
        {"type":"time","start":"00:00","end":"23:59","profile":"nodays"},
        {"type":"time","days":[0],"profile":"notimes"},
        {"type":"app","profile":"noname"},
        {"type":"app","exe_name":"","profile":"emptyname"},
        {"type":"time","start":"00:00","end":"23:59","days":[0],"profile":"zero","enabled":0},
        {"type":"time","start":"00:00","end":"23:59","days":[0.0],"profile":"fine"}
    ])");
    Apps apps;
    apps.running = {""};
    EXPECT_EQ(profile_to_load(list, "", {MONDAY, "10:00"}, apps.predicate()), "fine");
    EXPECT_TRUE(apps.asked.empty());  // app rules without a name never ask
    // A new time schedule with no profile does nothing.
    const Json fresh = rules(R"([{"type":"time","start":"22:00","end":"08:00","days":[0,1,2,3,4,5,6],"profile":"","enabled":true}])");
    EXPECT_EQ(profile_to_load(fresh, "", {MONDAY, "23:00"}, apps.predicate()), std::nullopt);
    EXPECT_EQ(profile_to_load(Json::object(), "", {MONDAY, "23:00"}, apps.predicate()), std::nullopt);
}

TEST(RuleCheck, LocalTimeIsPaddedHoursAndMinutes) {
    const LocalTime now = local_time_now();
    EXPECT_GE(now.weekday, 0);
    EXPECT_LE(now.weekday, 6);
    ASSERT_EQ(now.time.size(), 5u);
    EXPECT_EQ(now.time[2], ':');
    EXPECT_LE(now.time, "23:59");
}

}  // namespace
}  // namespace orbalune
