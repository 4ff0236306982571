#include "config/monitor_identity.h"

#include <optional>

#include "config/settings_keys.h"

namespace orbalune {
namespace {

std::optional<int> index_of_key(const std::string& key) {
    constexpr std::string_view PREFIX = "monitor_";
    if (key.size() <= PREFIX.size() || key.compare(0, PREFIX.size(), PREFIX) != 0) return std::nullopt;
    int index = 0;
    for (std::size_t i = PREFIX.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9' || index > 100000) return std::nullopt;
        index = index * 10 + (key[i] - '0');
    }
    return index;
}

std::string identity_of(const Json& record) {
    if (!record.is_object()) return {};
    const auto it = record.find(MONITOR_IDENTITY_FIELD);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Json migrate_monitor_records(const Json& records, const std::vector<std::string>& identities) {
    if (!records.is_object()) return records;
    Json result = Json::object();
    // Records of listed monitors go to where their monitor is now.
    for (const auto& [key, record] : records.items()) {
        const std::string identity = identity_of(record);
        if (identity.empty() || !index_of_key(key)) continue;
        for (std::size_t j = 0; j < identities.size(); ++j) {
            if (identities[j] != identity) continue;
            const std::string target = monitor_key(static_cast<int>(j));
            if (!result.contains(target)) result[target] = record;
            break;
        }
    }
    // The rest keep their place where it is free.
    for (const auto& [key, record] : records.items()) {
        const std::string identity = identity_of(record);
        bool moved = false;
        if (!identity.empty() && index_of_key(key))
            for (const auto& listed : identities) moved = moved || listed == identity;
        if (moved || result.contains(key)) continue;
        result[key] = record;
    }
    // Records made before identities were kept take the monitor now there.
    for (std::size_t j = 0; j < identities.size(); ++j) {
        const std::string key = monitor_key(static_cast<int>(j));
        if (identities[j].empty() || !result.contains(key)) continue;
        Json& record = result[key];
        if (record.is_object() && identity_of(record).empty())
            record[MONITOR_IDENTITY_FIELD] = identities[j];
    }
    return result;
}

}  // namespace orbalune
