// Time schedules and application triggers: which profile, if any, the rules
// load now.
//
// The rules are one ordered list of JSON records. A time schedule
// {"type": "time", "start", "end", "days", "profile", "enabled"} matches on
// its weekdays (0 = Monday … 6 = Sunday) while the time lies in its window;
// an application trigger {"type": "app", "exe_name", "profile", "enabled"}
// matches while a program of that image name runs. Missing keys read as:
// enabled true, days none, texts empty. Other types are ignored.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/settings_json.h"

namespace orbalune {

struct LocalTime {
    int weekday = 0;   // 0 = Monday … 6 = Sunday
    std::string time;  // "HH:MM", 24-hour, zero-padded
};

// Readers of one rule record, shared by the rule check and the Schedule page.
// A text key that is missing or not text reads as `fallback`.
std::string rule_text(const Json& record, const char* key, const char* fallback = "");
// Missing: true; another type counts by its truth (0, "", [], null are false).
bool rule_enabled(const Json& record);
// True when `days` lists the weekday (0 = Monday … 6 = Sunday).
bool rule_has_day(const Json& record, int weekday);

// The local weekday and time of day now.
LocalTime local_time_now();

// A time of day typed as "H:MM" or "HH:MM" (hours 0–23, minutes 00–59) in
// its zero-padded form "HH:MM"; nothing for anything else ("25:00", "7", "").
std::optional<std::string> normalized_time(std::string_view text);

// True when `current` lies in the window from `start` to `end`, both
// included. Start and end are read as times of day first, so that "7:30"
// means 07:30; a window whose start lies after its end runs across midnight.
// A start or end that is not a time of day never matches.
bool time_in_range(std::string_view start, std::string_view end, std::string_view current);

// The profile to load: the first matching, enabled rule whose profile is not
// empty and not the active one. Matching rules with an empty or already
// active profile do not stop the search. `is_app_running` is asked only for
// enabled app rules with a name that the search reaches.
std::optional<std::string> profile_to_load(
    const Json& rules, std::string_view active_profile, const LocalTime& now,
    const std::function<bool(const std::string& exe_name)>& is_app_running);

}  // namespace orbalune
