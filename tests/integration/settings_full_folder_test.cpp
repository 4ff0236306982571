// A settings folder that takes no more data (a full disk; a read-only folder
// fails the same write): the record keeps running on its in-memory values,
// says so once, and keeps them across reloads until the file is edited.
// Linux only: the file-size limit stands in for a full disk without root.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "config/settings.h"
#include "support/test_env.h"

namespace orbalune::testing {
namespace {
namespace fs = std::filesystem;

// Writes past `bytes` fail with EFBIG, as on a full disk, for one scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

TEST(SettingsFullFolder, RecordRunsOnItsValuesAndSaysSoOnce) {
    TempDir dir;
    ScopedEnv appdata("APPDATA", dir.path().string());
    Settings settings;
    settings.set("opacity", 0.5);
    const fs::path file = settings.config_file();
    const std::string good = read_file(file);
    std::vector<SettingsNotice::Kind> notices;
    settings.set_notice_handler([&](const SettingsNotice& n) { notices.push_back(n.kind); });
    {
        FileSizeLimit full(64);
        settings.set("opacity", 0.8);
        settings.set("theme", "frost");
        // The watch loop's reload does not undo what could not be saved.
        settings.load();
        EXPECT_EQ(settings.opacity(), 0.8);
        EXPECT_EQ(settings.theme(), "frost");
        EXPECT_EQ(read_file(file), good);
        EXPECT_EQ(notices, std::vector<SettingsNotice::Kind>{SettingsNotice::Kind::SAVES_FAILING});
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(file.parent_path())) names.push_back(e.path().filename().string());
        EXPECT_EQ(names.size(), 2u);  // settings.json and shaders: no half-written temporary file
    }
    // Room again: the next change writes everything the record holds.
    settings.set("overlay_fps", 30);
    Settings reader;
    EXPECT_EQ(reader.opacity(), 0.8);
    EXPECT_EQ(reader.theme(), "frost");
    EXPECT_EQ(reader.overlay_fps(), 30);
    EXPECT_EQ(notices.size(), 1u);
}

TEST(SettingsFullFolder, HandEditWinsOverValuesThatCouldNotBeSaved) {
    TempDir dir;
    ScopedEnv appdata("APPDATA", dir.path().string());
    Settings settings;
    settings.set("opacity", 0.5);
    {
        FileSizeLimit full(64);
        settings.set("opacity", 0.8);
    }
    write_file(settings.config_file(), R"({"opacity": 0.3})");
    settings.load();
    EXPECT_EQ(settings.opacity(), 0.3);
}

}  // namespace
}  // namespace orbalune::testing
