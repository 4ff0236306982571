#include "effects/gl/multipass_renderer.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <regex>

#include "config/settings_json.h"
#include "effects/gl/gl_program.h"
#include "effects/shader_contract.h"

namespace orbalune::gl {
namespace {

constexpr const char* PASS_UNIFORMS =
    "#version 330 core\n"
    "uniform vec3 iResolution;\n"
    "uniform float iTime;\n"
    "uniform float iTimeDelta;\n"
    "uniform int iFrame;\n"
    "uniform float iFrameRate;\n"
    "uniform vec4 iMouse;\n"
    "uniform vec4 iDate;\n"
    "uniform float iSampleRate;\n"
    "uniform float iChannelTime[4];\n"
    "uniform vec3 iChannelResolution[4];\n";

// The colour stage's uniforms for the Image pass (iResolution and iTime are
// declared above).
constexpr const char* IMAGE_UNIFORMS =
    "uniform float iAudioBass;\n"
    "uniform float iAudioMid;\n"
    "uniform float iAudioTreble;\n"
    "uniform float iAudioVolume;\n"
    "uniform vec3 uColor1;\n"
    "uniform vec3 uColor2;\n"
    "uniform vec3 uColor3;\n"
    "uniform vec3 uColor4;\n"
    "uniform float uPaletteMix;\n"
    "uniform float uSaturation;\n"
    "uniform float uHueShift;\n"
    "uniform float uBrightness;\n"
    "uniform float uAudioReactStrength;\n";

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The colour conversions and footer under names no project defines.
std::string renamed_colour_code(std::string_view text) {
    return replaced(replaced(std::string(text), "rgb2hsv", "orbaluneRgbToHsv"), "hsv2rgb",
                    "orbaluneHsvToRgb");
}

// Every "#version" line blanked, keeping the line numbers.
std::string without_version_lines(std::string_view text) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(start, next - start);
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line.substr(first, 8) != "#version") out += line;
        else out += '\n';
        start = next;
    }
    return out;
}

// The fragment shader of one pass. Common is source string 1 and the pass's
// code source string 0, each from line 1, so compiler messages give lines of
// the project's own texts.
std::string pass_source(const ShadertoyProject& project, const ShadertoyPass& pass) {
    std::string text = PASS_UNIFORMS;
    for (int i = 0; i < 4; ++i)
        text += std::string("uniform ") + (pass.channels[i].is_volume() ? "sampler3D" : "sampler2D") +
                " iChannel" + std::to_string(i) + ";\n";
    text += "out vec4 orbaluneFragColor;\n";
    const bool image = pass.buffer < 0;
    if (image) {
        text += IMAGE_UNIFORMS;
        text += renamed_colour_code(HSV_FUNCTIONS_GLSL);
    }
    if (!project.common.empty()) {
        text += "#line 1 1\n";
        text += without_version_lines(project.common);
        text += '\n';
    }
    text += "#line 1 0\n";
    text += without_version_lines(pass.code);
    if (image) {
        text += "\nvoid main() {\n"
                "    vec4 orbaluneColor = vec4(0.0, 0.0, 0.0, 1.0);\n"
                "    mainImage(orbaluneColor, gl_FragCoord.xy);\n"
                "    vec3 col = orbaluneColor.rgb;\n";
        text += renamed_colour_code(COLOR_FOOTER_GLSL);
        text += "    orbaluneFragColor = vec4(col, 1.0);\n}\n";
    } else {
        text += "\nvoid main() {\n"
                "    vec4 orbaluneColor = vec4(0.0);\n"
                "    mainImage(orbaluneColor, gl_FragCoord.xy);\n"
                "    orbaluneFragColor = orbaluneColor;\n}\n";
    }
    return text;
}

// "Buffer A, line 12: 'x' : undeclared identifier" from the driver's line.
std::string located_error(const ShadertoyPass& pass, const std::string& driver_line) {
    static const std::regex numbered(R"(^\s*(\d+)\s*[:(]\s*(\d+)\s*\)?(?:\(\d+\))?\s*:?\s*(.*)$)");
    static const std::regex error_word(R"(^(?:error\s*(?:[A-Z]\d+)?\s*:?\s*))", std::regex::icase);
    std::smatch m;
    if (!std::regex_match(driver_line, m, numbered)) return pass.name + ": " + driver_line;
    const std::string where = m[1].str() == "1" ? "Common" : pass.name;
    return where + ", line " + m[2].str() + ": " +
           std::regex_replace(m[3].str(), error_word, "", std::regex_constants::format_first_only);
}

std::uint32_t mix_bits(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

std::uint8_t noise_byte(std::uint32_t seed, std::uint32_t index) {
    return static_cast<std::uint8_t>(mix_bits(index * 0x9e3779b9U + seed) >> 24);
}

// RGBA noise: red and blue independent; green and alpha are red and blue
// shifted by (37, 17), wrapping, which texture-based 3D noise relies on.
NoiseTexture rgba_noise(int size, std::uint32_t seed) {
    NoiseTexture t{size, size, 1, 4, std::vector<std::uint8_t>(static_cast<size_t>(size) * size * 4)};
    const auto at = [size](int x, int y) {
        return static_cast<std::uint32_t>(((y % size + size) % size) * size + (x % size + size) % size);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* texel = &t.texels[static_cast<size_t>(at(x, y)) * 4];
            texel[0] = noise_byte(seed, at(x, y));
            texel[1] = noise_byte(seed, at(x - 37, y - 17));
            texel[2] = noise_byte(seed + 1, at(x, y));
            texel[3] = noise_byte(seed + 1, at(x - 37, y - 17));
        }
    return t;
}

NoiseTexture gray_noise(int width, int height, int depth, int channels, std::uint32_t seed) {
    NoiseTexture t{width, height, depth, channels, {}};
    t.texels.resize(static_cast<size_t>(width) * height * depth * channels);
    for (size_t i = 0; i < t.texels.size(); ++i) t.texels[i] = noise_byte(seed, static_cast<std::uint32_t>(i));
    return t;
}

// Blue-ish noise: white noise with its 3x3 neighbourhood mean taken away
// (low frequencies removed), equalised back to an even spread of values.
NoiseTexture blue_noise(int size) {
    NoiseTexture t{size, size, 1, 4, std::vector<std::uint8_t>(static_cast<size_t>(size) * size * 4)};
    std::vector<float> white(static_cast<size_t>(size) * size), high(white.size());
    constexpr int BINS = 4096;
    for (int c = 0; c < 4; ++c) {
        for (size_t i = 0; i < white.size(); ++i)
            white[i] = static_cast<float>(noise_byte(0xb10e + c, static_cast<std::uint32_t>(i))) / 255.0f;
        float low = 1e9f, top = -1e9f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += white[static_cast<size_t>(((y + dy + size) % size) * size + (x + dx + size) % size)];
                const float v = white[static_cast<size_t>(y * size + x)] - sum / 9.0f;
                high[static_cast<size_t>(y * size + x)] = v;
                low = std::min(low, v);
                top = std::max(top, v);
            }
        std::vector<std::uint32_t> counts(BINS + 1, 0);
        const auto bin = [&](float v) {
            return std::clamp(static_cast<int>((v - low) / (top - low + 1e-9f) * BINS), 0, BINS - 1);
        };
        for (float v : high) ++counts[static_cast<size_t>(bin(v)) + 1];
        for (int b = 1; b <= BINS; ++b) counts[b] += counts[b - 1];
        for (size_t i = 0; i < high.size(); ++i)
            t.texels[i * 4 + c] = static_cast<std::uint8_t>(
                255.0 * counts[static_cast<size_t>(bin(high[i]))] / static_cast<double>(high.size()));
    }
    return t;
}

NoiseTexture bayer() {
    NoiseTexture t{8, 8, 1, 1, std::vector<std::uint8_t>(64)};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            int v = 0;
            // Bayer index by levels: 2x2 pattern [[0,2],[3,1]] at each scale.
            for (int bit = 0; bit < 3; ++bit) {
                static constexpr int CELL[2][2] = {{0, 2}, {3, 1}};  // [y][x]
                v += CELL[(y >> bit) & 1][(x >> bit) & 1] << (2 * (2 - bit));
            }
            t.texels[static_cast<size_t>(y * 8 + x)] = static_cast<std::uint8_t>(v * 4);
        }
    return t;
}

GLuint upload(GLenum target, int width, int height, int depth, int channels, const std::uint8_t* data,
              bool gray_swizzle) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(target, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = channels == 1 ? GL_R8 : GL_RGBA8;
    const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    if (target == GL_TEXTURE_3D)
        glTexImage3D(target, 0, internal, width, height, depth, 0, format, GL_UNSIGNED_BYTE, data);
    else
        glTexImage2D(target, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, data);
    if (gray_swizzle) {
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_ONE};
        glTexParameteriv(target, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    glGenerateMipmap(target);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(target, 0);
    return texture;
}

GLuint make_sampler(const ChannelInput& in, bool buffer_mipmaps) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    GLint min = GL_LINEAR, mag = GL_LINEAR;
    if (in.filter == TextureFilter::nearest) min = mag = GL_NEAREST;
    if (in.filter == TextureFilter::mipmap) min = buffer_mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, min);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = in.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, wrap);
    return sampler;
}

std::array<float, 4> today() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return {};
    return {static_cast<float>(local->tm_year + 1900), static_cast<float>(local->tm_mon),
            static_cast<float>(local->tm_mday),
            static_cast<float>(local->tm_hour * 3600 + local->tm_min * 60 + local->tm_sec)};
}

}  // namespace

NoiseTexture make_noise_texture(NoisePreset preset) {
    switch (preset) {
        case NoisePreset::rgba_small: return rgba_noise(64, 0x5eed0001);
        case NoisePreset::rgba_medium: return rgba_noise(256, 0x5eed0002);
        case NoisePreset::gray_small: return gray_noise(64, 64, 1, 1, 0x5eed0003);
        case NoisePreset::gray_medium: return gray_noise(256, 256, 1, 1, 0x5eed0004);
        case NoisePreset::blue: return blue_noise(1024);
        case NoisePreset::bayer: return bayer();
        case NoisePreset::gray_volume: return gray_noise(32, 32, 32, 1, 0x5eed0005);
        case NoisePreset::rgba_volume: return gray_noise(32, 32, 32, 4, 0x5eed0006);
    }
    return {};
}

std::array<std::uint8_t, 1024> sound_texture(float bass, float mid, float treble, float volume) {
    std::array<std::uint8_t, 1024> out{};
    const auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0); };
    for (int i = 0; i < 512; ++i) {
        const double f = i / 512.0;
        // Bass over the lowest tenth, mid up to 0.4, treble above, each band
        // falling off a little towards its top; the volume lifts them all.
        const double band = f < 0.1 ? bass * (1.0 - f * 2.0)
                          : f < 0.4 ? mid * (1.0 - (f - 0.1))
                                    : treble * (1.0 - (f - 0.4) * 0.8);
        out[static_cast<size_t>(i)] = byte(band * 0.8 + volume * 0.2 * (1.0 - f));
        out[static_cast<size_t>(512 + i)] =
            byte(0.5 + 0.5 * std::clamp(static_cast<double>(volume), 0.0, 1.0) *
                           std::sin(f * 2.0 * 3.14159265358979 * 8.0));
    }
    return out;
}

MultipassRenderer::Built MultipassRenderer::build(const ShadertoyProject& project,
                                                  const std::filesystem::path& folder,
                                                  const PictureLoader& load_picture) {
    Built built;
    std::unique_ptr<MultipassRenderer> r(new MultipassRenderer());
    for (const ShadertoyPass& pass : project.passes)
        if (pass.buffer >= 0) r->buffers_[static_cast<size_t>(pass.buffer)].emplace();
    // Which buffers are read through mipmaps, and which read themselves.
    for (const ShadertoyPass& pass : project.passes)
        for (const ChannelInput& in : pass.channels) {
            if (in.kind != ChannelKind::buffer || !r->buffers_[static_cast<size_t>(in.buffer)]) continue;
            Buffer& read = *r->buffers_[static_cast<size_t>(in.buffer)];
            if (in.filter == TextureFilter::mipmap) read.mipmap = true;
            if (in.buffer == pass.buffer) read.reads_itself = true;
        }

    std::array<Channel, 8> noise_textures{};  // made on first use
    GLuint gray_stand_in = 0, black = 0, keyboard = 0;
    const auto owned = [&](GLuint texture) {
        r->textures_.push_back(texture);
        return texture;
    };
    for (const ShadertoyPass& source : project.passes) {
        const std::string text = pass_source(project, source);
        const GlProgramResult program = build_gl_program(OVERLAY_VERTEX_SHADER, text);
        if (program.program == 0) {
            built.error = located_error(source, program.first_error.empty() ? program.error
                                                                           : program.first_error);
            return built;
        }
        Pass pass;
        pass.program = program.program;
        pass.buffer = source.buffer;
        r->passes_.push_back(pass);
        Pass& p = r->passes_.back();
        p.standard = UniformLocations::of(p.program);
        p.frame_rate = glGetUniformLocation(p.program, "iFrameRate");
        p.date = glGetUniformLocation(p.program, "iDate");
        p.sample_rate = glGetUniformLocation(p.program, "iSampleRate");
        p.channel_time = glGetUniformLocation(p.program, "iChannelTime");
        p.channel_resolution = glGetUniformLocation(p.program, "iChannelResolution");
        for (int i = 0; i < 4; ++i) {
            p.samplers[static_cast<size_t>(i)] =
                glGetUniformLocation(p.program, ("iChannel" + std::to_string(i)).c_str());
            const ChannelInput& in = source.channels[static_cast<size_t>(i)];
            Channel& ch = p.channels[static_cast<size_t>(i)];
            switch (in.kind) {
                case ChannelKind::buffer:
                    ch.buffer = in.buffer;
                    break;
                case ChannelKind::noise: {
                    const auto n = static_cast<size_t>(in.noise);
                    if (noise_textures[n].texture == 0) {
                        const NoiseTexture t = make_noise_texture(in.noise);
                        noise_textures[n].target = t.depth > 1 ? GL_TEXTURE_3D : GL_TEXTURE_2D;
                        noise_textures[n].texture =
                            owned(upload(noise_textures[n].target, t.width, t.height, t.depth, t.channels,
                                         t.texels.data(), t.channels == 1));
                        noise_textures[n].size = {static_cast<float>(t.width), static_cast<float>(t.height),
                                                  static_cast<float>(t.depth)};
                    }
                    ch.target = noise_textures[n].target;
                    ch.texture = noise_textures[n].texture;
                    ch.size = noise_textures[n].size;
                    break;
                }
                case ChannelKind::picture: {
                    std::optional<Picture> picture;
                    const std::filesystem::path file = folder / in.file_name;
                    std::error_code ec;
                    if (load_picture && std::filesystem::is_regular_file(file, ec)) picture = load_picture(file);
                    if (picture && picture->width > 0 && picture->height > 0 &&
                        picture->rgba.size() == static_cast<size_t>(picture->width) * picture->height * 4) {
                        if (in.vflip) {
                            // The picture's top row goes to the texture's top (last) row.
                            const size_t row = static_cast<size_t>(picture->width) * 4;
                            for (int y = 0; y < picture->height / 2; ++y)
                                std::swap_ranges(picture->rgba.begin() + static_cast<long>(y * row),
                                                 picture->rgba.begin() + static_cast<long>((y + 1) * row),
                                                 picture->rgba.end() - static_cast<long>((y + 1) * row));
                        }
                        ch.texture = owned(upload(GL_TEXTURE_2D, picture->width, picture->height, 1, 4,
                                                  picture->rgba.data(), false));
                        ch.size = {static_cast<float>(picture->width), static_cast<float>(picture->height), 1};
                    } else {
                        built.notices.push_back("missing texture " + in.file_name + " (" + source.name +
                                                ", channel " + std::to_string(i) +
                                                "): grey noise stands in");
                        if (gray_stand_in == 0) {
                            const NoiseTexture t = make_noise_texture(NoisePreset::gray_medium);
                            gray_stand_in = owned(upload(GL_TEXTURE_2D, t.width, t.height, 1, 1,
                                                         t.texels.data(), true));
                        }
                        ch.texture = gray_stand_in;
                        ch.size = {256, 256, 1};
                    }
                    break;
                }
                case ChannelKind::keyboard: {
                    if (keyboard == 0) {
                        const std::vector<std::uint8_t> zeros(256 * 3, 0);
                        keyboard = owned(upload(GL_TEXTURE_2D, 256, 3, 1, 1, zeros.data(), false));
                    }
                    ch.texture = keyboard;
                    ch.size = {256, 3, 1};
                    break;
                }
                case ChannelKind::sound: {
                    if (r->sound_texture_ == 0) {
                        const auto silent = sound_texture(0, 0, 0, 0);
                        r->sound_texture_ = owned(upload(GL_TEXTURE_2D, 512, 2, 1, 1, silent.data(), false));
                    }
                    ch.texture = r->sound_texture_;
                    ch.size = {512, 2, 1};
                    break;
                }
                case ChannelKind::none:
                    break;
            }
            if (in.kind == ChannelKind::none) {
                if (black == 0) {
                    const std::uint8_t zero[4] = {0, 0, 0, 0};
                    black = owned(upload(GL_TEXTURE_2D, 1, 1, 1, 4, zero, false));
                }
                ch.texture = black;
                ch.size = {1, 1, 1};
            }
            // Fixed textures have their mipmaps; a buffer only when a reader asks.
            const bool mipmaps = in.kind != ChannelKind::buffer ||
                                 r->buffers_[static_cast<size_t>(std::max(0, in.buffer))]->mipmap;
            ch.sampler = make_sampler(in, mipmaps);
            r->samplers_.push_back(ch.sampler);
        }
    }

    static constexpr float QUAD[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &r->vao_);
    glBindVertexArray(r->vao_);
    glGenBuffers(1, &r->vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, r->vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof QUAD, QUAD, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    built.renderer = std::move(r);
    return built;
}

MultipassRenderer::Built MultipassRenderer::from_file(const std::filesystem::path& file,
                                                      const PictureLoader& load_picture) {
    Built built;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        built.error = "cannot read the file";
        return built;
    }
    if (size > MAX_EXPORT_BYTES) {
        built.error = "the file is too large for a Shadertoy export";
        return built;
    }
    const std::optional<std::string> text = read_text_file(file);
    if (!text) {
        built.error = "cannot read the file";
        return built;
    }
    const ShadertoyRead read = read_shadertoy_export(*text);
    if (!read.project) {
        built.error = read.error;
        return built;
    }
    return build(*read.project, file.parent_path(), load_picture);
}

MultipassRenderer::~MultipassRenderer() {
    free_buffers();
    for (const Pass& pass : passes_) glDeleteProgram(pass.program);
    if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    if (!samplers_.empty()) glDeleteSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

void MultipassRenderer::make_buffers(int width, int height) {
    width_ = width;
    height_ = height;
    for (const GLenum format : {GLenum(GL_RGBA32F), GLenum(GL_RGBA16F)}) {
        buffer_format_ = format;
        bool complete = true;
        for (auto& buffer : buffers_) {
            if (!buffer) continue;
            glGenTextures(buffer->count(), buffer->textures.data());
            glGenFramebuffers(buffer->count(), buffer->framebuffers.data());
            for (size_t i = 0; i < static_cast<size_t>(buffer->count()); ++i) {
                glBindTexture(GL_TEXTURE_2D, buffer->textures[i]);
                glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, GL_RGBA,
                             GL_FLOAT, nullptr);
                if (buffer->mipmap) glGenerateMipmap(GL_TEXTURE_2D);
                glBindFramebuffer(GL_FRAMEBUFFER, buffer->framebuffers[i]);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                       buffer->textures[i], 0);
                complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
                glViewport(0, 0, width, height);
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            buffer->latest = 0;
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (complete) return;
        free_buffers();  // no float targets of this kind here: the next one
    }
}

void MultipassRenderer::free_buffers() {
    for (auto& buffer : buffers_) {
        if (!buffer) continue;
        if (buffer->textures[0] != 0) glDeleteTextures(buffer->count(), buffer->textures.data());
        if (buffer->framebuffers[0] != 0) glDeleteFramebuffers(buffer->count(), buffer->framebuffers.data());
        buffer->textures = {};
        buffer->framebuffers = {};
    }
    width_ = height_ = 0;
}

std::size_t MultipassRenderer::buffer_bytes() const {
    const std::size_t texel = buffer_format_ == GL_RGBA32F ? 16 : 8;
    std::size_t total = 0;
    for (const auto& buffer : buffers_)
        if (buffer && buffer->textures[0] != 0)
            total += static_cast<std::size_t>(buffer->count()) * texel * static_cast<std::size_t>(width_) *
                     static_cast<std::size_t>(height_);
    return total;
}

void MultipassRenderer::update_sound(const EffectUniforms& values) {
    if (sound_texture_ == 0) return;
    const auto texels = sound_texture(values.audio_bass, values.audio_mid, values.audio_treble,
                                      values.audio_volume);
    glBindTexture(GL_TEXTURE_2D, sound_texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 512, 2, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void MultipassRenderer::draw(GLuint output, int width, int height, const EffectUniforms& values) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width != width_ || height != height_) {
        free_buffers();
        make_buffers(width, height);
        frame_ = 0;
    }
    update_sound(values);
    EffectUniforms at_frame = values;
    at_frame.frame = frame_;
    const std::array<float, 4> date = today();
    const std::array<float, 4> channel_times = {values.time, values.time, values.time, values.time};
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    for (const Pass& pass : passes_) {
        Buffer* written = pass.buffer >= 0 ? &*buffers_[static_cast<size_t>(pass.buffer)] : nullptr;
        const int write = written ? (written->latest + 1) % written->count() : 0;
        glBindFramebuffer(GL_FRAMEBUFFER, written ? written->framebuffers[static_cast<size_t>(write)] : output);
        glViewport(0, 0, width, height);
        glUseProgram(pass.program);
        std::array<float, 12> resolutions{};
        for (size_t i = 0; i < 4; ++i) {
            const Channel& ch = pass.channels[i];
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
            std::array<float, 3> size = ch.size;
            if (ch.buffer >= 0) {
                const Buffer& read = *buffers_[static_cast<size_t>(ch.buffer)];
                glBindTexture(GL_TEXTURE_2D, read.textures[static_cast<size_t>(read.latest)]);
                size = {static_cast<float>(width), static_cast<float>(height), 1};
            } else {
                glBindTexture(ch.target, ch.texture);
            }
            glBindSampler(static_cast<GLuint>(i), ch.sampler);
            if (pass.samplers[i] != -1) glUniform1i(pass.samplers[i], static_cast<GLint>(i));
            std::copy(size.begin(), size.end(), resolutions.begin() + static_cast<long>(i * 3));
        }
        set_effect_uniforms(pass.standard, width, height, 3, at_frame, true);
        if (pass.frame_rate != -1)
            glUniform1f(pass.frame_rate, values.time_delta > 0 ? 1.0f / values.time_delta : 60.0f);
        if (pass.date != -1) glUniform4fv(pass.date, 1, date.data());
        if (pass.sample_rate != -1) glUniform1f(pass.sample_rate, 44100.0f);
        if (pass.channel_time != -1) glUniform1fv(pass.channel_time, 4, channel_times.data());
        if (pass.channel_resolution != -1) glUniform3fv(pass.channel_resolution, 4, resolutions.data());
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        if (written) {
            written->latest = write;
            if (written->mipmap) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, written->textures[static_cast<size_t>(written->latest)]);
                glGenerateMipmap(GL_TEXTURE_2D);
            }
        }
    }
    for (GLuint i = 0; i < 4; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindSampler(i, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_3D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    ++frame_;
}

}  // namespace orbalune::gl
