// The log file: lines carry their level and the process's name, levels below
// the chosen one are dropped, the file rotates at its cap and keeps only the
// set number of old files, and a folder name with spaces and non-ASCII
// letters works. An unwritable place leaves logging on standard error.
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "platform/utf8_path.h"
#include "support/test_env.h"

namespace orbalune::testing {
namespace {
namespace fs = std::filesystem;
using platform::LogLevel;

// The file's text with Windows line ends read as plain ones.
std::string lines_of(const fs::path& file) {
    std::string text = read_file(file);
    std::erase(text, '\r');
    return text;
}

// Back to standard error only, so that no later test writes into a removed folder.
struct StopLoggingAtEnd {
    ~StopLoggingAtEnd() { platform::start_logging("test", {}); }
};

TEST(Log, FileHoldsLevelledLinesFromTheChosenLevelUp) {
    StopLoggingAtEnd stop;
    TempDir dir;
    const fs::path file = dir.path() / path_from_utf8("Orb data \xc3\xa9t\xc3\xa9") / "orbalune.log";
    ASSERT_TRUE(platform::start_logging("orbalune", file, {.level = LogLevel::info}));
    EXPECT_EQ(platform::log_file(), file);
    platform::log_debug("not wanted");
    platform::log_info("Loaded 3 profiles");
    platform::log_error("Shader not found: x");
    platform::flush_log();
    const std::string text = lines_of(file);
    EXPECT_EQ(text.find("not wanted"), std::string::npos) << text;
    EXPECT_NE(text.find("[info] [orbalune "), std::string::npos) << text;
    EXPECT_NE(text.find("] Loaded 3 profiles\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] [orbalune "), std::string::npos) << text;
    EXPECT_NE(text.find("] Shader not found: x\n"), std::string::npos) << text;
}

TEST(Log, FileRotatesAtItsCapAndKeepsTheSetNumberOfFiles) {
    StopLoggingAtEnd stop;
    TempDir dir;
    const fs::path file = dir.path() / "orbalune.log";
    ASSERT_TRUE(platform::start_logging("orbalune", file, {.max_file_bytes = 4096, .max_files = 2}));
    const std::string line(100, 'x');
    for (int i = 0; i < 400; ++i) platform::log_warning(line + std::to_string(i));
    platform::flush_log();
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        ++files;
        EXPECT_LE(fs::file_size(entry.path()), 4096u) << entry.path();
    }
    EXPECT_EQ(files, 3);  // the current file and two rotated ones
    EXPECT_TRUE(fs::exists(dir.path() / "orbalune.2.log"));
    // The newest line is in the current file.
    EXPECT_NE(lines_of(file).find(line + "399\n"), std::string::npos);
}

TEST(Log, UnwritablePlaceKeepsStandardError) {
    StopLoggingAtEnd stop;
    TempDir dir;
    // A file where the log's folder should be: nothing can be created there.
    write_file(dir.path() / "taken", "x");
    EXPECT_FALSE(platform::start_logging("orbalune", dir.path() / "taken" / "orbalune.log"));
    EXPECT_EQ(platform::log_file(), fs::path());
    platform::log_error("still works");
}

}  // namespace
}  // namespace orbalune::testing
