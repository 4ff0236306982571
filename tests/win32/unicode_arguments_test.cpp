// Text outside the ANSI code page on a child's command line: the child reads
// its arguments as UTF-16, and an overlay's start values reach it intact.
// The children are this test program started again with a role argument.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "overlay/overlay_child.h"
#include "platform/child_process.h"
#include "platform/paths.h"
#include "platform/program_arguments.h"
#include "platform/utf8_path.h"

namespace orbalune {
namespace {
using namespace std::chrono_literals;

void write_out(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// The child roles run before the tests and end the process.
int child_role() {
    const auto args = platform::program_arguments(__argc, __argv);
    if (args.size() == 3 && args[1] == "--echo") {
        write_out(args[2]);
        ExitProcess(0);
    }
    // Parsed the way the overlay child's entry parses its start values.
    if (args.size() == 3 && args[1] == OVERLAY_CHILD_SWITCH) {
        const Json document = Json::parse(args[2], nullptr, false);
        if (document.is_discarded()) ExitProcess(2);
        write_out(start_values_from_json(document).image_path);
        ExitProcess(0);
    }
    return 0;
}
const int role = child_role();

std::string run_self(const std::vector<std::string>& arguments) {
    const auto run = platform::run_captured(path_to_utf8(platform::executable_path()), arguments, 20s);
    if (!run) return "(did not run)";
    if (run->exit_code != 0) return "(exit code " + std::to_string(run->exit_code) + ")";
    return run->output;
}

TEST(Win32UnicodeArguments, NonAnsiTextReachesTheChild) {
    const std::string text = "C:\\Users\\Jürgen/日本 \"quoted\"\\";
    EXPECT_EQ(run_self({"--echo", text}), text);

    OverlayStartValues values;
    values.monitor = {0, 0, 640, 360};
    values.mode = "custom_image";
    values.image_path = "C:\\Users\\Jürgen\\日本\\bild.png";
    EXPECT_EQ(run_self(OverlayChild::child_arguments(values)), values.image_path);
}

}  // namespace
}  // namespace orbalune
