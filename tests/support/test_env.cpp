#include "support/test_env.h"

#include "platform/environment.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace orbalune::testing {
namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("orbalune-test-" + std::to_string(rd()));
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temp folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}


ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    old_ = platform::environment_variable(name_);
    platform::set_environment_variable(name_, value);
}

ScopedEnv::~ScopedEnv() { platform::set_environment_variable(name_, old_); }

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const fs::path& path, const std::string& text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

fs::path source_dir() {
    const auto dir = platform::environment_variable("ORBALUNE_SOURCE_DIR");
    return dir ? fs::path(*dir) : fs::path(ORBALUNE_DEFAULT_SOURCE_DIR);
}

fs::path fixtures_dir() {
    const auto dir = platform::environment_variable("ORBALUNE_FIXTURES");
    return dir ? fs::path(*dir) : source_dir() / "tests" / "fixtures";
}

}  // namespace orbalune::testing
