// Assembling a built-in effect shader file from its effect-specific source:
// the shared contract texts (version line, standard uniforms, colour
// conversions, colour footer) come from shader_contract.h, so every file
// carries exactly the same text.
#pragma once

#include <string>
#include <string_view>

namespace orbalune {

// The line in an effect source that separates its helper functions (above)
// from the statements of main() that compute `vec3 col` (below).
inline constexpr std::string_view EFFECT_MAIN_MARKER = "//@main";

// The parts of an effect source file. The first line is a comment holding the
// effect's one-line description.
struct EffectSource {
    std::string description;
    std::string helpers;
    std::string main_body;
};

// Splits an effect source. A malformed source (no description comment or no
// main marker) gives an empty description and body, and `error` says why.
EffectSource parse_effect_source(std::string_view text, std::string* error = nullptr);

// The complete shader file of effect `id`: header comment, version line,
// standard uniforms, colour conversions, `library` (helpers shared by all
// effects), the effect's helpers, then main() with the effect's statements,
// the colour footer and the opaque output.
std::string assemble_effect(std::string_view id, std::string_view body,
                            std::string_view library = {});

}  // namespace orbalune
