// Per-monitor records follow their monitor when the system lists the
// monitors in another order (a driver update, a dock): each record keeps the
// identity of the monitor it was made for (Windows: its device interface
// path) beside the enumeration index that stays its key.
#pragma once

#include <string>
#include <vector>

#include "config/settings_json.h"

namespace orbalune {

// The field of a per-monitor record that holds its monitor's identity.
inline constexpr const char* MONITOR_IDENTITY_FIELD = "identity";

// `records` (the `monitor_settings` object) for the monitors listed now, by
// index, with their identities ("" where one could not be read):
// - a record whose identity belongs to a listed monitor moves to that
//   monitor's index;
// - any other record (no identity, or a monitor not listed now) keeps its
//   index unless a moved record takes it, in which case it gives way;
// - a record without identity at the index of a monitor with one adopts it.
// Keys other than "monitor_<index>" stay as they are.
Json migrate_monitor_records(const Json& records, const std::vector<std::string>& identities);

}  // namespace orbalune
