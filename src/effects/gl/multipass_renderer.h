// Drawing a Shadertoy project (effects/shadertoy_export.h) as the site runs
// it: each frame Buffer A..D (those present), then Image, each a full-screen
// pass. Common's code is prepended to every pass. Buffers are floating-point
// targets kept double-buffered, so a pass reading a buffer gets its latest
// content and a buffer reading itself its previous frame (only those keep
// two textures). The Image pass gets
// the colour stage of every effect (audio pulse, palette, grading) and draws
// into the caller's framebuffer. Used by the overlay child and the previews;
// needs a current 3.3 core context for its whole life.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/gl/effect_program.h"
#include "effects/shadertoy_export.h"

namespace orbalune::gl {

// A decoded picture, rows top first, 4 bytes (RGBA) a pixel.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};
// Decodes an image file; nullopt when it cannot. The renderer itself links no
// image library: the overlay child and the settings window pass their own.
using PictureLoader = std::function<std::optional<Picture>(const std::filesystem::path&)>;

// The generated preset textures: width, height, depth (1 for 2D) and 1 or 4
// bytes a texel. Deterministic.
struct NoiseTexture {
    int width = 0, height = 0, depth = 1, channels = 1;
    std::vector<std::uint8_t> texels;  // row 0 first, as uploaded
};
NoiseTexture make_noise_texture(NoisePreset preset);

// The 512x2 sound texture (row 0 the spectrum, row 1 the waveform) from the
// four audio levels.
std::array<std::uint8_t, 1024> sound_texture(float bass, float mid, float treble, float volume);

class MultipassRenderer {
public:
    struct Built {
        std::unique_ptr<MultipassRenderer> renderer;  // null on failure
        std::string error;  // "Buffer A, line 3: ..." in the pass's own lines
        std::vector<std::string> notices;  // one line per missing texture
    };
    // Compiles every pass; `folder` is where the export lies (its pictures
    // are looked for there, by file name).
    static Built build(const ShadertoyProject& project, const std::filesystem::path& folder,
                       const PictureLoader& load_picture = {});
    // Reads an export file and builds it; its folder holds its pictures.
    static Built from_file(const std::filesystem::path& file, const PictureLoader& load_picture = {});
    ~MultipassRenderer();
    MultipassRenderer(const MultipassRenderer&) = delete;
    MultipassRenderer& operator=(const MultipassRenderer&) = delete;

    // Draws one frame at width x height into `output` (the Image pass's
    // result). A new size re-creates the buffers, cleared to zero, and starts
    // iFrame again at 0. `values.frame` is ignored: the renderer counts.
    void draw(GLuint output, int width, int height, const EffectUniforms& values);

    int frame() const { return frame_; }
    // The buffers' internal format (GL_RGBA32F or GL_RGBA16F).
    GLenum buffer_format() const { return buffer_format_; }
    // Bytes held by the buffer textures now.
    std::size_t buffer_bytes() const;

private:
    MultipassRenderer() = default;
    struct Channel {
        GLenum target = GL_TEXTURE_2D;
        GLuint texture = 0;  // fixed textures; 0 for buffers
        int buffer = -1;
        GLuint sampler = 0;
        bool mipmap = false;
        std::array<float, 3> size{};
    };
    struct Pass {
        GLuint program = 0;
        int buffer = -1;
        std::array<Channel, 4> channels;
        UniformLocations standard;
        GLint frame_rate = -1, date = -1, sample_rate = -1, channel_time = -1,
              channel_resolution = -1;
        std::array<GLint, 4> samplers{};
    };
    struct Buffer {
        std::array<GLuint, 2> textures{};
        std::array<GLuint, 2> framebuffers{};
        int latest = 0;
        bool mipmap = false;  // a reader samples it with mipmaps
        // Only a buffer that reads itself needs a second texture: any other
        // pass reads it before it is drawn (last frame's) or after (this
        // frame's), never while it is.
        bool reads_itself = false;
        int count() const { return reads_itself ? 2 : 1; }
    };
    void make_buffers(int width, int height);
    void free_buffers();
    void update_sound(const EffectUniforms& values);

    std::vector<Pass> passes_;
    std::array<std::optional<Buffer>, BUFFER_COUNT> buffers_;
    std::vector<GLuint> textures_;  // fixed textures owned here
    std::vector<GLuint> samplers_;
    GLuint sound_texture_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
    GLenum buffer_format_ = GL_RGBA32F;
    int width_ = 0, height_ = 0;
    int frame_ = 0;
};

}  // namespace orbalune::gl
