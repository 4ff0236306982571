#include "platform/log.h"

#include "platform/environment.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace orbalune::platform {
namespace {
namespace fs = std::filesystem;

spdlog::level::level_enum to_spdlog(LogLevel level) {
    switch (level) {
        case LogLevel::debug: return spdlog::level::debug;
        case LogLevel::info: return spdlog::level::info;
        case LogLevel::warning: return spdlog::level::warn;
        case LogLevel::error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

std::shared_ptr<spdlog::sinks::sink> stderr_sink() {
    // The message alone, as the program wrote it.
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    sink->set_pattern("%v");
    return sink;
}

// spdlog takes file names as std::string, or std::wstring where it is built
// for wide names (Windows, so that any folder name works).
template <class Name = spdlog::filename_t>
Name file_name(const fs::path& path) {
    if constexpr (std::is_same_v<Name, std::wstring>)
        return path.wstring();
    else
        return path.string();
}

struct State {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    fs::path file;
};

State& state() {
    static State s;
    return s;
}

std::shared_ptr<spdlog::logger> current() {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    if (!s.logger) {
        s.logger = std::make_shared<spdlog::logger>("orbalune", stderr_sink());
        s.logger->set_level(to_spdlog(log_level_from_environment()));
    }
    return s.logger;
}

}  // namespace

LogLevel log_level_from_environment(LogLevel fallback) {
    const auto text = environment_variable("ORBALUNE_LOG_LEVEL");
    if (!text) return fallback;
    const std::string& name = *text;
    if (name == "debug") return LogLevel::debug;
    if (name == "info") return LogLevel::info;
    if (name == "warning") return LogLevel::warning;
    if (name == "error") return LogLevel::error;
    return fallback;
}

bool start_logging(std::string_view process_name, const fs::path& file, const LogOptions& options) {
    std::vector<std::shared_ptr<spdlog::sinks::sink>> sinks{stderr_sink()};
    bool opened = true;
    std::string failure;
    if (!file.empty()) {
        try {
            std::error_code ec;
            if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
            auto rotating = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                file_name(file), options.max_file_bytes, options.max_files);
            rotating->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] [" + std::string(process_name) +
                                  " %P] %v");
            sinks.push_back(std::move(rotating));
        } catch (const std::exception& e) {
            opened = false;
            failure = e.what();
        }
    }
    auto logger = std::make_shared<spdlog::logger>("orbalune", sinks.begin(), sinks.end());
    logger->set_level(to_spdlog(options.level));
    // Warnings and errors reach the file at once: the next moment may be a crash.
    logger->flush_on(spdlog::level::warn);
    {
        State& s = state();
        std::lock_guard<std::mutex> guard(s.mutex);
        if (s.logger) s.logger->flush();
        s.logger = logger;
        s.file = opened ? file : fs::path();
    }
    if (!opened)
        logger->warn("Logging to standard error only: cannot write the log file ({})", failure);
    return opened;
}

fs::path log_file() {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return s.file;
}

void log_line(LogLevel level, std::string_view message) {
    // Logging never throws into the caller.
    try {
        current()->log(to_spdlog(level), "{}", message);
    } catch (...) {
    }
}

void flush_log() {
    try {
        current()->flush();
    } catch (...) {
    }
}

}  // namespace orbalune::platform
