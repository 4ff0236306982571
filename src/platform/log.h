// The one logging facade of both executables: levels, standard error and a
// size-capped rotating log file that users can attach to a report.
//
// Standard error gets the message alone, exactly as written (tests and users
// read those lines); the file gets each line with its time, level and the
// process's name and id. Before `start_logging` (and in tests that never call
// it) lines go to standard error only. Safe to call from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace orbalune::platform {

enum class LogLevel { debug, info, warning, error };

struct LogOptions {
    std::size_t max_file_bytes = 1024 * 1024;  // one file's cap before it rotates
    std::size_t max_files = 3;                 // rotated files kept beside the current one
    LogLevel level = LogLevel::info;           // lines below it are dropped
};

// Sets up this process's logging; `file` empty means standard error only.
// When the file cannot be opened (read-only or full folder) logging goes on
// on standard error, says so once, and this returns false. May be called
// again to switch files; lines written before stay where they went.
bool start_logging(std::string_view process_name, const std::filesystem::path& file,
                   const LogOptions& options = {});

// The level named by ORBALUNE_LOG_LEVEL ("debug", "info", "warning",
// "error"), else `fallback`.
LogLevel log_level_from_environment(LogLevel fallback = LogLevel::info);

// The file lines go to now, or empty.
std::filesystem::path log_file();

void log_line(LogLevel level, std::string_view message);
inline void log_debug(std::string_view message) { log_line(LogLevel::debug, message); }
inline void log_info(std::string_view message) { log_line(LogLevel::info, message); }
inline void log_warning(std::string_view message) { log_line(LogLevel::warning, message); }
inline void log_error(std::string_view message) { log_line(LogLevel::error, message); }

// Writes out what is buffered (before an exit that skips destructors).
void flush_log();

}  // namespace orbalune::platform
