// Entry of the overlay child process and its two renderers.
#pragma once

#include "overlay/overlay_start_values.h"

namespace orbalune {

// Sends a shader effect to run_opengl_overlay and everything else (the plain
// modes, and ids with neither a built-in effect nor a file) to
// run_plain_overlay. Returns the process exit code.
int run_overlay_process(const OverlayStartValues& values);

// The plain modes: black, one colour or a picture, with the statistics box.
int run_plain_overlay(const OverlayStartValues& values);

// A shader effect on a full-screen quad, with render scale and audio post pass.
int run_opengl_overlay(const OverlayStartValues& values);

}  // namespace orbalune
