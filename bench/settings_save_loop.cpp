// Helper of settings_kill_bench.sh: saves (or exports) the settings in a
// tight loop until it is killed, and checks afterwards what the kill left.
//
//   settings_save_loop save   REF_DIR   tight save loop of two alternating states
//   settings_save_loop export REF_DIR   tight export loop to $APPDATA/export.json
//   settings_save_loop check  REF_DIR   after a kill: see below
//
// APPDATA names the settings folder's parent. Before looping, the two file
// texts that the states give are written to REF_DIR/a and REF_DIR/b, then
// "ready" is printed. `check` prints one line: "ok <a|b> <leftovers>" when
// the file (settings.json, or export.json when REF_DIR/export exists) is
// byte for byte one of them, and a record made afterwards left no temporary
// file in the settings folder; "FAIL <why>" and exit 1 otherwise.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/settings.h"

namespace {
namespace fs = std::filesystem;
using namespace orbalune;

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string text_of(const fs::path& path) { return read_text_file(path).value_or(std::string()); }

// Two states that differ in many keys; a profile list large enough that a
// write takes a while, so kills land inside writes as well as between them.
void apply_state(Settings& settings, int which) {
    settings.update([which](Json& f) {
        f["opacity"] = which == 0 ? 0.25 : 0.75;
        f["mode"] = which == 0 ? "aurora_drift" : "ember_flow";
        Json profiles = Json::object();
        for (int i = 0; i < 400; ++i)
            profiles["profile " + std::to_string(i)] = {{"mode", which == 0 ? "nova_drift" : "magma_pulse"},
                                                        {"opacity", 0.1 + i * 0.001},
                                                        {"static_color", "#0a0a0f"}};
        f["profiles"] = std::move(profiles);
    });
}

int count_leftovers(const fs::path& folder) {
    int n = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".tmp") ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: settings_save_loop save|export|check REF_DIR\n");
        return 2;
    }
    const std::string action = argv[1];
    const fs::path ref = argv[2];
    if (action == "save" || action == "export") {
        Settings settings;
        const fs::path target = action == "save" ? settings.config_file() : settings.config_dir().parent_path() / "export.json";
        for (int which = 0; which < 2; ++which) {
            apply_state(settings, which);
            if (action == "export") settings.export_to_file(target);
            write_text(ref / (which == 0 ? "a" : "b"), text_of(target));
        }
        if (action == "export") write_text(ref / "export", "");
        std::printf("ready\n");
        std::fflush(stdout);
        for (int i = 0;; ++i) {
            apply_state(settings, i % 2);
            if (action == "export") settings.export_to_file(target);
        }
    }
    if (action == "check") {
        const bool is_export = fs::exists(ref / "export");
        const fs::path folder = settings_dir_path();
        const fs::path target = is_export ? folder.parent_path() / "export.json" : folder / "settings.json";
        const std::string text = text_of(target);
        const char* which = text == text_of(ref / "a") ? "a" : text == text_of(ref / "b") ? "b" : nullptr;
        if (!which) {
            std::printf("FAIL the file is neither the old nor the new content (%zu bytes)\n", text.size());
            return 1;
        }
        if (!parse_object_text(text)) {
            std::printf("FAIL the file does not parse\n");
            return 1;
        }
        const int leftovers = count_leftovers(is_export ? folder.parent_path() : folder);
        Settings next_start;
        const int after = count_leftovers(folder);
        if (after != 0) {
            std::printf("FAIL %d temporary files left in the settings folder after a start\n", after);
            return 1;
        }
        std::printf("ok %s %d\n", which, leftovers);
        return 0;
    }
    std::fprintf(stderr, "unknown action %s\n", action.c_str());
    return 2;
}
