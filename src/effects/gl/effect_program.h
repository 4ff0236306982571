// Compiling an effect file against the overlay's vertex stage and drawing it
// on a full-screen quad with the standard uniforms. Shared by tools, tests and
// benchmarks that render effects without a window.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace orbalune::gl {

// Values for the standard uniform set. Defaults are the renderer's neutral
// values (no palette, neutral grading, no audio).
struct EffectUniforms {
    float time = 0.0f;
    float audio_bass = 0.0f, audio_mid = 0.0f, audio_treble = 0.0f, audio_volume = 0.0f;
    float audio_react_strength = 0.0f;
    float palette_mix = 0.0f;
    std::array<std::array<float, 3>, 4> colors{};
    float saturation = 1.0f, hue_shift = 0.0f, brightness = 1.0f;
    float time_delta = 0.0f;  // Shadertoy-form inputs
    int frame = 0;
};

// Locations of the standard uniforms in one program (-1: not in it).
struct UniformLocations {
    std::array<int, 15> standard{};  // in STANDARD_UNIFORM_NAMES order
    int time_delta = -1, frame = -1, mouse = -1;
    static UniformLocations of(unsigned program);
};

// Sets every standard uniform the program has (the program in use). The four
// audio levels are set only when `set_audio`: left alone they keep their last
// values. `iResolution` takes `resolution_components` (2 or 3) components;
// `iMouse` is set to zero.
void set_effect_uniforms(const UniformLocations& at, int width, int height,
                         int resolution_components, const EffectUniforms& values, bool set_audio);

class EffectProgram {
public:
    // Compiles `fragment_source` unchanged with the overlay vertex shader.
    // On failure `ok()` is false and `log()` holds the driver's message.
    explicit EffectProgram(std::string_view fragment_source);
    // Compiles an effect file's text as a preview does (effects/shader_forms.h):
    // the Shadertoy form gets its prelude and `main`; a refused file gives a
    // program whose `log()` says why.
    static std::unique_ptr<EffectProgram> from_file_text(std::string_view file_text);
    ~EffectProgram();
    EffectProgram(const EffectProgram&) = delete;
    EffectProgram& operator=(const EffectProgram&) = delete;

    bool ok() const { return program_ != 0; }
    const std::string& log() const { return log_; }

    // Draws one frame into the bound framebuffer of the given size.
    void draw(int width, int height, const EffectUniforms& uniforms) const;

private:
    // A program that was never compiled, holding why.
    struct Refused {};
    EffectProgram(Refused, std::string reason) : log_(std::move(reason)) {}

    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    std::string log_;
    UniformLocations locations_;
    int resolution_components_ = 2;
};

// Compiles and links `fragment_source` with the overlay vertex stage; returns
// the empty string on success, else the compiler or linker log.
std::string compile_effect(std::string_view fragment_source);

}  // namespace orbalune::gl
