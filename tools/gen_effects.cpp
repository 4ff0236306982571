// Writes resources/shaders/<id>.glsl for every built-in effect from its source
// resources/shaders/src/<id>.body.glsl and the shared helpers in
// resources/shaders/src/common.glsl.
//
// Usage: gen_effects <checkout folder> [--check]
//   --check    writes nothing; lists the files that differ and fails if any do.
//   --compile  also compiles every file with the overlay's vertex stage and
//              reports the driver's log of each file that fails.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "effects/catalogue.h"
#include "effects/effect_source.h"
#include "effects/gl/effect_program.h"
#include "effects/gl/offscreen_context.h"

namespace fs = std::filesystem;

namespace {

bool read_text(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: gen_effects <checkout folder> [--check]\n";
        return 2;
    }
    const fs::path root = argv[1];
    bool check = false;
    bool compile = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        check = check || arg == "--check";
        compile = compile || arg == "--compile";
    }
    std::unique_ptr<orbalune::gl::OffscreenContext> context;
    if (compile) {
        context = std::make_unique<orbalune::gl::OffscreenContext>();
        if (!context->ok()) {
            std::cerr << "no OpenGL context: " << context->error() << "\n";
            return 1;
        }
    }
    const fs::path src = root / "resources" / "shaders" / "src";
    std::string library;
    if (!read_text(src / "common.glsl", library)) {
        std::cerr << "cannot read " << (src / "common.glsl") << "\n";
        return 1;
    }
    int failures = 0;
    for (const auto& effect : orbalune::EFFECT_CATALOGUE) {
        const std::string id(effect.id);
        std::string body;
        if (!read_text(src / (id + ".body.glsl"), body)) {
            std::cerr << "missing source for " << id << "\n";
            ++failures;
            continue;
        }
        std::string error;
        orbalune::parse_effect_source(body, &error);
        if (!error.empty()) {
            std::cerr << id << ": " << error << "\n";
            ++failures;
            continue;
        }
        const std::string text = orbalune::assemble_effect(id, body, library);
        if (compile) {
            const std::string log = orbalune::gl::compile_effect(text);
            if (!log.empty()) {
                std::cerr << id << " does not compile:\n" << log << "\n";
                ++failures;
            }
        }
        const fs::path out = root / "resources" / "shaders" / (id + ".glsl");
        if (check) {
            std::string current;
            if (!read_text(out, current) || current != text) {
                std::cerr << "out of date: " << out.string() << "\n";
                ++failures;
            }
            continue;
        }
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file) {
            std::cerr << "cannot write " << out.string() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
