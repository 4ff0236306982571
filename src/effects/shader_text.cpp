#include "effects/shader_text.h"
#include "platform/utf8_path.h"

#include <fstream>
#include <iterator>

namespace orbalune {

bool is_utf8_text(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t code = 0;
        if ((c & 0xE0) == 0xC0) extra = 1, code = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) extra = 2, code = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) extra = 3, code = c & 0x07;
        else return false;
        if (static_cast<size_t>(extra) >= n - i) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t MIN_CODE[4] = {0, 0x80, 0x800, 0x10000};
        if (code < MIN_CODE[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

ShaderText read_shader_text(const std::filesystem::path& path) {
    ShaderText result;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        result.error = "cannot read " + path_to_utf8(path) + ": " + ec.message();
        return result;
    }
    if (size > MAX_SHADER_FILE_BYTES) {
        result.error = "shader file is larger than " + std::to_string(MAX_SHADER_FILE_BYTES) + " bytes";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot read " + path_to_utf8(path);
        return result;
    }
    result.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!is_utf8_text(result.text)) {
        result.text.clear();
        result.error = "shader file is not UTF-8 text";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace orbalune
