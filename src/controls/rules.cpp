#include "controls/rules.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace orbalune {
namespace {

bool matches(const Json& record, const LocalTime& now,
             const std::function<bool(const std::string&)>& is_app_running) {
    const auto type = record.find("type");
    if (type == record.end() || !type->is_string()) return false;
    if (*type == "time")
        return rule_has_day(record, now.weekday) &&
               time_in_range(rule_text(record, "start"), rule_text(record, "end"), now.time);
    if (*type == "app") {
        const std::string exe = rule_text(record, "exe_name");
        return !exe.empty() && is_app_running(exe);
    }
    return false;
}

}  // namespace

std::string rule_text(const Json& record, const char* key, const char* fallback) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// A hand-edited value of another type counts by its truth: zero, empty text,
// empty list and null are false.
bool rule_enabled(const Json& record) {
    const auto it = record.find("enabled");
    if (it == record.end()) return true;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0.0;
    if (it->is_string() || it->is_array() || it->is_object()) return !it->empty();
    return false;
}

bool rule_has_day(const Json& record, int weekday) {
    const auto it = record.find("days");
    if (it == record.end() || !it->is_array()) return false;
    for (const auto& day : *it)
        if (day.is_number() && day.get<double>() == static_cast<double>(weekday)) return true;
    return false;
}

LocalTime local_time_now() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    {
        // std::localtime shares one buffer; this check is its only user here.
        static std::mutex guard;
        std::lock_guard lock(guard);
        if (const std::tm* now = std::localtime(&t)) local = *now;
    }
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    // tm_wday counts from Sunday.
    return {(local.tm_wday + 6) % 7, text};
}

std::optional<std::string> normalized_time(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3)
        return std::nullopt;
    auto digits = [](std::string_view part) {
        int value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9') return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const int hours = digits(text.substr(0, colon));
    const int minutes = digits(text.substr(colon + 1));
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return std::nullopt;
    const char out[] = {static_cast<char>('0' + hours / 10), static_cast<char>('0' + hours % 10), ':',
                        static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10)};
    return std::string(out, sizeof out);
}

bool time_in_range(std::string_view start_text, std::string_view end_text, std::string_view current) {
    // Times are compared as zero-padded text: "7:30" would sort after "10:00".
    const auto start = normalized_time(start_text);
    const auto end = normalized_time(end_text);
    if (!start || !end) return false;
    if (*start <= *end) return *start <= current && current <= *end;
    return current >= *start || current <= *end;
}

std::optional<std::string> profile_to_load(
    const Json& rules, std::string_view active_profile, const LocalTime& now,
    const std::function<bool(const std::string&)>& is_app_running) {
    if (!rules.is_array()) return std::nullopt;
    for (const auto& record : rules) {
        if (!record.is_object() || !rule_enabled(record)) continue;
        if (!matches(record, now, is_app_running)) continue;
        const std::string profile = rule_text(record, "profile");
        if (!profile.empty() && profile != active_profile) return profile;
    }
    return std::nullopt;
}

}  // namespace orbalune
