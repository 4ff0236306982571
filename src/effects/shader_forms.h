// The forms an effect shader file can take, and the text that goes to the
// driver for each:
//   - main form: a complete fragment shader with its own `main`; compiled
//     unchanged.
//   - Shadertoy form: defines `mainImage(out vec4 fragColor, in vec2
//     fragCoord)` and no `main`; a prelude declares the usual inputs
//     (`iResolution` as vec3, `iTime`, `iTimeDelta`, `iFrame`, `iMouse`) and a
//     generated `main` calls `mainImage` with the pixel position.
//   - preview mainImage form: defines both `mainImage` and `main`; previews
//     put their own prelude in front, overlays compile it unchanged.
// Only function definitions outside comments decide the form.
// Files that read `iChannel` textures are refused: nothing provides them.
#pragma once

#include <string>
#include <string_view>

namespace orbalune {

enum class ShaderForm { main_form, shadertoy, preview_main_image, unknown };

struct PreparedShader {
    bool ok = false;
    std::string text;   // the fragment shader to compile when ok
    std::string error;  // why not, for the user, otherwise
    ShaderForm form = ShaderForm::unknown;
    // Components of the iResolution uniform the text declares: 3 in the
    // Shadertoy form, else 2.
    int resolution_components = 2;
};

// The form of a file's text, judged by the `main` and `mainImage` function
// definitions outside comments.
ShaderForm classify_shader(std::string_view text);

// For an overlay: the Shadertoy form wrapped, every other text unchanged.
PreparedShader prepare_overlay_shader(std::string_view text);

// For a preview: the main form unchanged, the Shadertoy form wrapped, the
// preview mainImage form behind the preview prelude; anything else refused.
PreparedShader prepare_preview_shader(std::string_view text);

// The prelude put in front of a Shadertoy-form file.
extern const std::string_view SHADERTOY_PRELUDE;

}  // namespace orbalune
