// libFuzzer target: the input bytes as an effect's shader file. The file is
// taken, unchanged, exactly when it is well-formed UTF-8 without NUL, checked
// here against the table of well-formed byte sequences of the Unicode
// standard (a different formulation from the reader's decoder).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "effects/shader_text.h"
#include "fuzz/fuzz_folder.h"

namespace {
using namespace orbalune;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "shader_text_fuzz: %s\n", what);
    std::abort();
}

bool in(unsigned char c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; }

// Well-formed UTF-8 byte sequences (Unicode 15, table 3-7), NUL excluded.
bool reference_utf8(const std::string& s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < n) {
        const unsigned char b = at(i);
        if (b == 0) return false;
        if (b <= 0x7F) { ++i; continue; }
        std::size_t len = 0;
        unsigned lo = 0x80, hi = 0xBF;
        if (in(b, 0xC2, 0xDF)) len = 2;
        else if (b == 0xE0) len = 3, lo = 0xA0;
        else if (in(b, 0xE1, 0xEC) || in(b, 0xEE, 0xEF)) len = 3;
        else if (b == 0xED) len = 3, hi = 0x9F;
        else if (b == 0xF0) len = 4, lo = 0x90;
        else if (in(b, 0xF1, 0xF3)) len = 4;
        else if (b == 0xF4) len = 4, hi = 0x8F;
        else return false;
        if (n - i < len) return false;
        if (!in(at(i + 1), lo, hi)) return false;
        for (std::size_t k = 2; k < len; ++k)
            if (!in(at(i + k), 0x80, 0xBF)) return false;
        i += len;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool expected = reference_utf8(bytes);
    if (is_utf8_text(bytes) != expected) fail("is_utf8_text disagrees with the reference");

    const auto path = fuzzing::FuzzFolder::instance().root() / "effect.glsl";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const ShaderText text = read_shader_text(path);
    if (text.ok != expected) fail("read_shader_text classifies differently");
    if (text.ok && text.text != bytes) fail("an accepted file was changed");
    if (!text.ok && text.error.empty()) fail("a refused file has no reason");
    return 0;
}
