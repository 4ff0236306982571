#include <gtest/gtest.h>

#include "platform/font_lookup.h"
#include "platform/paths.h"

namespace orbalune {
namespace {

namespace fs = std::filesystem;

// The Linux build runs against the fonts the project installs (DejaVu); the
// Windows build, under Wine, has whatever fonts the prefix lists.
bool linux_fonts() { return platform::executable_path().extension() != ".exe"; }

TEST(FontLookup, ExactFamilyOrNothing) {
    // Only a substitute exists for these: no file.
    for (const char* family : {"No Such Family Orbalune", ""})
        EXPECT_FALSE(platform::find_font_family(family).has_value()) << family;
    // A found font is a file that exists, whichever way it was asked for.
    for (const char* name : {"monospace", "sans-serif"}) {
        if (const auto file = platform::find_font_match(name)) {
            EXPECT_TRUE(fs::is_regular_file(*file)) << name << ": " << file->string();
        }
    }
    if (!linux_fonts()) return;

    const auto mono = platform::find_font_family("dejavu SANS mono");
    ASSERT_TRUE(mono.has_value());
    EXPECT_TRUE(fs::is_regular_file(*mono));
    EXPECT_EQ(mono->filename(), "DejaVuSansMono.ttf");
    const auto generic = platform::find_font_match("monospace");
    ASSERT_TRUE(generic.has_value());
    EXPECT_TRUE(fs::is_regular_file(*generic));
}

}  // namespace
}  // namespace orbalune
