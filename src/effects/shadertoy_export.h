// Reading a Shadertoy project from the JSON the site's API and export button
// write: the API form {"Shader":{...}}, the site's export (an array of one
// shader), a bare shader object, and one shader of a profile export. The
// result lists the passes in drawing order (Buffer A..D present, then Image)
// with what each of their four channels reads.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbalune {

// Larger texts are not read as exports.
inline constexpr std::size_t MAX_EXPORT_BYTES = 8 * 1024 * 1024;
inline constexpr int BUFFER_COUNT = 4;

// The preset textures generated here instead of downloaded.
enum class NoisePreset {
    rgba_small,   // 64x64 RGBA noise
    rgba_medium,  // 256x256 RGBA noise
    gray_small,   // 64x64 grey noise
    gray_medium,  // 256x256 grey noise
    blue,         // 1024x1024 blue noise
    bayer,        // 8x8 Bayer matrix
    gray_volume,  // 32^3 grey noise volume
    rgba_volume,  // 32^3 RGBA noise volume
};

enum class ChannelKind {
    none,      // nothing bound: reads black
    buffer,    // Buffer A..D
    noise,     // a generated preset
    picture,   // an image file beside the export, else a grey stand-in
    keyboard,  // 256x3, no key pressed
    sound,     // 512x2 spectrum and waveform from the audio levels
};

enum class TextureFilter { nearest, linear, mipmap };

struct ChannelInput {
    ChannelKind kind = ChannelKind::none;
    int buffer = -1;  // 0..3 for ChannelKind::buffer
    NoisePreset noise = NoisePreset::rgba_small;
    std::string file_name;  // ChannelKind::picture: a plain file name
    TextureFilter filter = TextureFilter::mipmap;
    bool repeat = false;
    bool vflip = false;
    bool is_volume() const {
        return kind == ChannelKind::noise &&
               (noise == NoisePreset::gray_volume || noise == NoisePreset::rgba_volume);
    }
};

struct ShadertoyPass {
    std::string name;  // as the file names it, for messages
    int buffer = -1;   // 0..3 for Buffer A..D, -1 for Image
    std::string code;
    std::array<ChannelInput, 4> channels;
};

struct ShadertoyProject {
    std::string name;
    std::string author;
    std::string common;               // prepended to every pass
    std::vector<ShadertoyPass> passes;  // buffers A..D present, then Image (last)
    const ShadertoyPass& image() const { return passes.back(); }
};

struct ShadertoyRead {
    std::optional<ShadertoyProject> project;
    std::string error;  // why not, one line for the user
};

// Parses and checks an export. Refused: text that is not JSON or holds no
// render passes ("not a Shadertoy export (no render passes)"), inputs a
// desktop effect cannot serve (video, webcam, cubemaps), texture paths that
// would leave the effect's folder.
ShadertoyRead read_shadertoy_export(std::string_view text);

// Whether a file name has the export extension ".json".
bool is_export_file_name(std::string_view file_name);

}  // namespace orbalune
