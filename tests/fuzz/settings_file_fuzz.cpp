// libFuzzer target: the input bytes as the settings file. Loading must never
// crash; a save must always leave a file that parses, keep every key the
// record does not own with its value, and keep an unparsable file byte for
// byte beside it; a second load must give the same record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "config/settings_keys.h"
#include "fuzz/fuzz_folder.h"

namespace {
namespace fs = std::filesystem;
using namespace orbalune;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "settings_file_fuzz: %s\n", what);
    std::abort();
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) fail("cannot write the input file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& folder = fuzzing::FuzzFolder::instance();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fs::create_directories(folder.config_dir());
    for (const auto& e : fs::directory_iterator(folder.config_dir()))
        if (e.is_regular_file()) fs::remove(e.path());
    const fs::path file = folder.config_dir() / "settings.json";
    write_bytes(file, bytes);

    Settings settings;
    const Json loaded = settings.fields();
    const std::optional<Json> before = parse_object_text(bytes);
    if (before) {
        // Every owned key comes from the file, or its default.
        for (const auto& key : setting_keys()) {
            const std::string name(key.name);
            if (before->contains(name) && loaded[name] != (*before)[name]) fail("owned key not loaded as stored");
        }
    } else if (loaded != Settings().fields()) {
        fail("an unparsable file changed the record");
    }

    settings.set("opacity", 0.5);
    const std::optional<std::string> saved = read_text_file(file);
    if (!saved) fail("no file after a save");
    const std::optional<Json> after = parse_object_text(*saved);
    if (!after) fail("the saved file does not parse");
    if (before) {
        for (const auto& item : before->items()) {
            const std::string& name = item.key();
            const Json& value = item.value();
            bool owned = false;
            for (const auto& key : setting_keys()) owned = owned || key.name == name;
            if (!owned && (!after->contains(name) || (*after)[name] != value)) fail("a foreign key was lost");
        }
    } else if (!bytes.empty()) {
        // The unparsable file is kept beside the new one, unchanged.
        int kept = 0;
        for (const auto& e : fs::directory_iterator(folder.config_dir())) {
            if (!e.path().filename().string().starts_with("settings.json.unreadable-")) continue;
            ++kept;
            if (read_text_file(e.path()) != bytes) fail("the kept file differs from the input");
        }
        if (kept != 1) fail("the unparsable file was not kept exactly once");
    }
    Settings again;
    if (again.fields() != settings.fields()) fail("reloading the saved file changed the record");
    return 0;
}
