// libFuzzer target: the input bytes as a settings export file to import. An
// import either fails with SettingsFileError and changes nothing, or takes
// the file's shareable keys; the settings file always parses afterwards and
// an export of the result imports back to the same record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "config/settings_checks.h"
#include "config/settings_keys.h"
#include "controls/key_names.h"
#include "fuzz/fuzz_folder.h"

namespace {
namespace fs = std::filesystem;
using namespace orbalune;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "settings_import_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& folder = fuzzing::FuzzFolder::instance();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fs::create_directories(folder.config_dir());
    for (const auto& e : fs::directory_iterator(folder.config_dir()))
        if (e.is_regular_file()) fs::remove(e.path());
    const fs::path import_file = folder.root() / "import.json";
    {
        std::ofstream out(import_file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    Settings settings;
    settings.set("opacity", 0.5);
    const Json before = settings.fields();
    const std::optional<Json> parsed = parse_object_text(bytes);
    try {
        settings.import_from_file(import_file);
    } catch (const SettingsFileError&) {
        // Also a JSON object none of whose values can be used.
        if (settings.fields() != before) fail("a refused import changed the record");
        return 0;
    }
    if (!parsed) fail("bytes that are no JSON object were imported");
    const Json shaders = settings.get("custom_shaders");
    for (std::string_view key : EXPORT_KEYS) {
        const std::string name(key);
        const Json now = settings.get(key);
        if (key == "hotkeys") {
            // Action by action: each one from the file or as it was, and
            // every stored text a combination or empty.
            for (auto it = now.begin(); it != now.end(); ++it)
                if (!it->is_string() ||
                    (!it->get<std::string>().empty() && !parse_combination(it->get<std::string>())))
                    fail("an imported hotkey is not a key combination");
            continue;
        }
        if (now != before[name] && (!parsed->contains(name) || now != (*parsed)[name]))
            fail("an imported key holds neither the file's value nor its own");
        if (now != before[name] && setting_value_problem(key, now, shaders))
            fail("an imported value does not pass the checks");
    }
    const std::optional<std::string> saved = read_text_file(settings.config_file());
    if (!saved || !parse_object_text(*saved)) fail("the settings file does not parse after an import");

    const fs::path export_file = folder.root() / "export.json";
    settings.export_to_file(export_file);
    Settings other;
    other.import_from_file(export_file);
    if (other.fields() != settings.fields()) fail("export and import again changed the record");
    return 0;
}
