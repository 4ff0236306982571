// A scratch settings folder for the settings fuzz targets: APPDATA points at
// a fresh temporary folder for the life of the process, removed at exit.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace orbalune::fuzzing {

class FuzzFolder {
public:
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbalune-fuzz.XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        ::setenv("APPDATA", root_.c_str(), 1);
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path config_dir() const { return root_ / "Orbalune"; }

    static FuzzFolder& instance() {
        static FuzzFolder folder;
        return folder;
    }

private:
    std::filesystem::path root_;
};

}  // namespace orbalune::fuzzing
