// The start-at-logon entry: the per-user Run key value on Windows, an XDG
// autostart desktop entry on Linux. The command is the quoted executable path
// followed by --autostart (the quiet start).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orbalune::platform {

// Writes (enable) or removes the entry named `name`. A missing entry counts as
// removed. Returns false when the change could not be made.
bool set_autostart_entry(const std::string& name, bool enable,
                         const std::filesystem::path& executable);

// The command stored in the entry, or nullopt when there is none.
std::optional<std::string> read_autostart_entry(const std::string& name);

// Whether the entry exists and starts `executable` (whatever follows the
// program in its command). Windows compares the paths without regard to
// case, as the file system does.
bool autostart_entry_runs(const std::string& name, const std::filesystem::path& executable);

// What the system calls starting with the user's session, for the setting's
// label: "Start with Windows", "Start at login".
const char* autostart_label();

}  // namespace orbalune::platform
