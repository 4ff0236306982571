// Where an effect's shader file is found: the program's resource folder, the
// working directory's "shaders" folder, then the user shader folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace orbalune {

// The program's resource folder: "resources" beside the executable (build
// tree, Windows install) or "../share/orbalune" from it (installed layout).
// Empty when neither exists.
std::filesystem::path resource_dir();

// The full path of the effect's file, `<id>.glsl` before `<id>.frag` before
// `<id>.json` (a Shadertoy export) in each folder, or nothing. Looks at the
// disk on every call.
std::optional<std::filesystem::path> get_shader_path(std::string_view effect_id,
                                                     const std::filesystem::path& user_shader_dir);

// The same with an explicit resource folder (tests).
std::optional<std::filesystem::path> get_shader_path(std::string_view effect_id,
                                                     const std::filesystem::path& resources,
                                                     const std::filesystem::path& user_shader_dir);

}  // namespace orbalune
