#include "effects/shader_lookup.h"

#include "platform/paths.h"
#include "platform/utf8_path.h"

namespace orbalune {
namespace fs = std::filesystem;

fs::path resource_dir() {
    const fs::path exe_dir = platform::executable_path().parent_path();
    std::error_code ec;
    for (const fs::path& candidate :
         {exe_dir / "resources", exe_dir.parent_path() / "share" / "orbalune"}) {
        if (fs::is_directory(candidate / "shaders", ec)) return candidate;
    }
    return {};
}

std::optional<fs::path> get_shader_path(std::string_view effect_id, const fs::path& resources,
                                        const fs::path& user_shader_dir) {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    const fs::path folders[] = {resources.empty() ? fs::path() : resources / "shaders",
                                ec ? fs::path() : cwd / "shaders", user_shader_dir};
    const std::string id(effect_id);
    for (const fs::path& folder : folders) {
        if (folder.empty()) continue;
        for (const char* extension : {".glsl", ".frag", ".json"}) {
            fs::path candidate = folder / path_from_utf8(id + extension);
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> get_shader_path(std::string_view effect_id,
                                        const fs::path& user_shader_dir) {
    return get_shader_path(effect_id, resource_dir(), user_shader_dir);
}

}  // namespace orbalune
