// The child's end of its control block: follows the opacity and tuning the
// main process asks for and reports why the effect could not be shown.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "overlay/opacity_ease.h"
#include "overlay/overlay_start_values.h"
#include "platform/control_block.h"
#include "platform/overlay_window.h"

namespace orbalune {

class ChildControl {
public:
    // Opens the control block named in the start values, if any; `alpha` is
    // the window's alpha after its fade-in.
    ChildControl(const OverlayStartValues& values, int alpha);

    // Writes `line` to standard output and, with a control block, posts
    // `reason` (the line without its prefix) to the main process.
    void report(const std::string& line, const std::string& reason);
    // Tells the main process the effect shows as asked (nothing once a
    // report was made), so that an earlier failure it shows can clear.
    void report_started();

    // Moves the window's alpha toward the wanted opacity. Returns true while
    // it is still moving (the caller keeps waking at its frame rate).
    bool follow_opacity(const platform::NativeWindow& window);
    // The tuning the main process wrote since the last call, if any.
    std::optional<platform::LiveTuning> take_tuning();
    // The alpha the window shows now.
    int alpha() const { return shown_alpha_; }

private:
    std::unique_ptr<platform::ControlBlock> block_;
    OpacityEase ease_;
    int shown_alpha_;
};

}  // namespace orbalune
