// Small helpers shared by the tests: scratch folders, environment variables
// set for one scope, whole-file reads and the project's folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orbalune::testing {

// A fresh folder under the system's temp folder, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Sets (or, with nullopt, unsets) an environment variable and restores the
// old value when the scope ends.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& text);

// The checkout's top folder and the fixtures folder (from the test environment).
std::filesystem::path source_dir();
std::filesystem::path fixtures_dir();

}  // namespace orbalune::testing
