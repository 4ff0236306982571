#include "overlay/child/overlay_process.h"

#include "config/settings.h"
#include "effects/catalogue.h"
#include "effects/shader_lookup.h"
#include "overlay/child/overlay_sdl_window.h"

namespace orbalune {

int run_overlay_process(const OverlayStartValues& values) {
    set_leave_on_pointer(values.leave_on_pointer);
    const bool has_file = get_shader_path(values.mode, custom_shader_dir_path()).has_value();
    const bool is_shader = is_shader_mode(values.mode) || has_file;
    if (is_shader && !is_legacy_mode(values.mode)) return run_opengl_overlay(values);
    return run_plain_overlay(values);
}

}  // namespace orbalune
