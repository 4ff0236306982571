// The sixteen values an overlay child process starts with, and their JSON
// form on the child's command line. Shared blocks travel by name. A
// seventeenth, optional entry names the child's control block (live opacity
// and failure reports); an eighteenth says how a custom picture is laid; a
// nineteenth makes the overlay leave as the pointer enters it (idle covers).
#pragma once

#include <optional>
#include <string>

#include "config/settings_json.h"
#include "detect/fullscreen_detector.h"

namespace orbalune {

struct OverlayStartValues {
    Monitor monitor;                                 // 1
    std::string mode;                                // 2
    double opacity = 1.0;                            // 3
    std::string accent_color = "#6366f1";            // 4
    std::string image_path;                          // 5
    int transition_ms = 500;                         // 6
    std::optional<std::string> audio_block;          // 7: shared block name, or none
    std::optional<std::string> stats_block;          // 8
    bool stats_enabled = false;                      // 9
    std::string stats_position = "top_right";        // 10
    int fps = 60;                                    // 11
    bool vsync = true;                               // 12
    double render_scale = 1.0;                       // 13
    std::optional<Json> palette;                     // 14: palette record, or none
    double audio_react_strength = 0.0;               // 15
    double speed = 1.0;                              // 16
    std::optional<std::string> control_block;        // 17: control block name, or none
    std::string image_fit = "stretch";               // 18: one of IMAGE_FITS
    // 19: the pointer entering the window hides it at once and ends the
    // child (an idle cover: the user came back to this monitor).
    bool leave_on_pointer = false;

    // Whether the two would show the same picture: every value but the
    // opacity and the tuning (palette, audio strength, speed), which reach a
    // running child live, and the control block.
    bool same_picture(const OverlayStartValues& other) const;
    // Whether the palette, audio strength and speed are the same.
    bool same_tuning(const OverlayStartValues& other) const;
};

// The command-line switch that starts the executable as an overlay child; the
// JSON document follows it as the next argument.
inline constexpr const char* OVERLAY_CHILD_SWITCH = "--overlay-child";

// JSON array of the sixteen values in order (null for "nothing"), then the
// control block's name (or null), the image fit and the pointer switch. The
// trailing ones are left off while they hold their defaults, so such children
// get the array of the first seventeen.
Json start_values_to_json(const OverlayStartValues& values);
// The reverse; values that are missing or of the wrong type take their
// defaults, and so does an image fit that names none. Throws std::invalid_argument when the monitor or mode is missing.
OverlayStartValues start_values_from_json(const Json& document);

}  // namespace orbalune
