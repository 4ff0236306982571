// The overlay child process on a real X desktop: started directly with its
// start values, judged by the pixels on the screen.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "effects/catalogue.h"
#include "overlay/overlay_start_values.h"
#include "platform/control_block.h"
#include "platform/shared_block.h"
#include "support/test_env.h"
#include "support/x11/test_desktop.h"

// After the test framework, whose names Xlib's macros would clash with.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orbalune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Process;
using testing::Rgb;

constexpr int W = 640, H = 360;

Monitor monitor(int index) { return {index * W, 0, W, H}; }

// Several pixels from one screenshot.
std::vector<Rgb> screen_pixels(const std::vector<std::pair<int, int>>& points) {
    const fs::path shot = fs::temp_directory_path() / ("overlay-shot-" + std::to_string(getpid()) + ".png");
    testing::run("import -window root " + shot.string() + " 2>/dev/null");
    std::string format;
    for (const auto& [x, y] : points) {
        const std::string p = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
        format += "%[fx:int(255*" + p + ".r+0.5)] %[fx:int(255*" + p + ".g+0.5)] %[fx:int(255*" + p +
                  ".b+0.5)]\n";
    }
    std::istringstream out(testing::run("convert " + shot.string() + " -format '" + format + "' info:"));
    fs::remove(shot);
    std::vector<Rgb> colours;
    for (size_t i = 0; i < points.size(); ++i) {
        Rgb c{-1, -1, -1};
        out >> c.r >> c.g >> c.b;
        colours.push_back(c);
    }
    return colours;
}

Rgb pixel(int x, int y) { return screen_pixels({{x, y}})[0]; }

bool near(const Rgb& c, int r, int g, int b, int tolerance = 3) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

std::string describe(const Rgb& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

bool eventually_near(int x, int y, int r, int g, int b, std::chrono::milliseconds limit = 8s) {
    return testing::wait_until([&] { return near(pixel(x, y), r, g, b); }, limit);
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// One test desktop for the suite; the root is painted green so that a black
// overlay is told apart from the bare desktop.
class OverlayChild : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        desktop_ = new testing::TestDesktop(testing::DesktopOptions{.monitors = 3});
        testing::run("xsetroot -solid '#00ff00'");
    }
    static void TearDownTestSuite() {
        delete desktop_;
        desktop_ = nullptr;
    }

    void SetUp() override { fs::create_directories(shader_dir()); }

    fs::path shader_dir() const { return appdata_.path() / "Orbalune" / "shaders"; }
    fs::path output_file(const std::string& name) const { return appdata_.path() / (name + ".out"); }

    std::unique_ptr<Process> start(const OverlayStartValues& values, const std::string& name = "child") {
        return std::make_unique<Process>(
            std::vector<std::string>{testing::overlay_executable().string(), OVERLAY_CHILD_SWITCH,
                                     start_values_to_json(values).dump()},
            std::vector<std::string>{"APPDATA=" + appdata_.path().string()}, output_file(name));
    }

    static OverlayStartValues values(int index, const std::string& mode) {
        OverlayStartValues v;
        v.monitor = monitor(index);
        v.mode = mode;
        v.transition_ms = 0;
        v.fps = 30;
        return v;
    }

    static unsigned long window_of(pid_t pid) {
        unsigned long id = 0;
        testing::wait_until(
            [&] {
                const std::string out = testing::run("xdotool search --all --pid " + std::to_string(pid) +
                                                     " --name 'Orbalune Overlay' 2>/dev/null");
                id = std::strtoul(out.c_str(), nullptr, 10);
                return id != 0;
            },
            8s);
        return id;
    }

    static testing::TestDesktop* desktop_;
    testing::TempDir appdata_;
};
testing::TestDesktop* OverlayChild::desktop_ = nullptr;

TEST_F(OverlayChild, StaticColourCoversExactlyItsMonitorAsATopmostOverlay) {
    OverlayStartValues v = values(1, "static_color");
    v.accent_color = "#ff0000";
    auto child = start(v);
    // The window manager may still be placing the window when it first shows.
    std::vector<Rgb> px;
    testing::wait_until(
        [&] {
            px = screen_pixels({{W, 0}, {2 * W - 1, H - 1}, {W - 1, 0}, {2 * W, H - 1}, {10, 10}});
            return near(px[0], 255, 0, 0) && near(px[1], 255, 0, 0) && near(px[2], 0, 255, 0) &&
                   near(px[3], 0, 255, 0);
        },
        20s);
    EXPECT_TRUE(near(px[0], 255, 0, 0)) << describe(px[0]);
    EXPECT_TRUE(near(px[1], 255, 0, 0)) << describe(px[1]);
    EXPECT_TRUE(near(px[2], 0, 255, 0)) << describe(px[2]);  // the desktop either side
    EXPECT_TRUE(near(px[3], 0, 255, 0)) << describe(px[3]);
    EXPECT_TRUE(near(px[4], 0, 255, 0)) << describe(px[4]);

    const unsigned long id = window_of(child->pid());
    ASSERT_NE(id, 0u);
    const std::string state = testing::run("xprop -id " + std::to_string(id) + " _NET_WM_STATE");
    EXPECT_NE(state.find("_NET_WM_STATE_ABOVE"), std::string::npos) << state;
    EXPECT_NE(state.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << state;
    EXPECT_NE(state.find("_NET_WM_STATE_SKIP_PAGER"), std::string::npos) << state;
    EXPECT_TRUE(child->running());
}

// CPU time of a process in clock ticks (user + system), from /proc.
long cpu_ticks(pid_t pid) {
    std::istringstream in(read_text("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    long total = 0;
    // The command name may hold spaces: count fields after its closing ")".
    std::getline(in, field, ')');
    for (int i = 3; i <= 15 && in >> field; ++i)
        if (i >= 14) total += std::stol(field);
    return total;
}

// A picture that cannot change is drawn once: after its fade the child
// sleeps (its CPU time stands still), and draws again when the window
// system asks, here after a window that covered it has gone.
TEST_F(OverlayChild, StillPictureSleepsAndRepaintsWhenUncovered) {
    OverlayStartValues v = values(1, "static_color");
    v.accent_color = "#ff0000";
    v.fps = 60;
    auto child = start(v);
    ASSERT_TRUE(eventually_near(W + W / 2, H / 2, 255, 0, 0, 20s));
    // Once the last frames of the start are drawn the child goes still.
    testing::wait_until(
        [&] {
            const long ticks = cpu_ticks(child->pid());
            std::this_thread::sleep_for(500ms);
            return cpu_ticks(child->pid()) == ticks;
        },
        20s);
    const long before = cpu_ticks(child->pid());
    std::this_thread::sleep_for(3s);
    // A 60 fps loop costs several ticks in 3 s even at this size.
    EXPECT_LE(cpu_ticks(child->pid()) - before, 2);

    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(dpy, DefaultScreen(dpy));
    const Window cover = XCreateWindow(dpy, DefaultRootWindow(dpy), W + 20, 20, 300, 200, 0,
                                       CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(dpy, cover);
    XSync(dpy, False);
    EXPECT_TRUE(eventually_near(W + 100, 100, 255, 255, 255)) << describe(pixel(W + 100, 100));
    XDestroyWindow(dpy, cover);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    EXPECT_TRUE(eventually_near(W + 100, 100, 255, 0, 0)) << describe(pixel(W + 100, 100));
    EXPECT_TRUE(child->running());
}

// A 200 x 100 picture (red, lime / blue, yellow quadrants, a white disc of
// radius 40 in the middle) on a 640 x 360 monitor, laid four ways. The disc
// shows the scale in each direction: round unless stretched.
TEST_F(OverlayChild, PictureIsLaidOnTheMonitorAsItsFitSays) {
    const fs::path image = appdata_.path() / "quadrants.png";
    testing::run("convert -size 200x100 xc:red -fill lime -draw 'rectangle 100,0 199,49' "
                 "-fill blue -draw 'rectangle 0,50 99,99' -fill yellow -draw 'rectangle 100,50 199,99' "
                 "-fill white -draw 'circle 100,50 140,50' " + image.string());
    ASSERT_TRUE(fs::exists(image));
    struct Case {
        const char* fit;
        int left, top;                      // where the picture starts; black outside
        int disc_across, disc_down;         // the disc's radii on the monitor
    };
    const Case cases[] = {
        {"stretch", 0, 0, 128, 144},
        {"fill", 0, 0, 144, 144},    // 720 x 360, 40 columns cut off either side
        {"fit", 0, 20, 128, 128},    // 640 x 320 between black bars
        {"center", 220, 130, 40, 40},
        {"tiled", 0, 0, 128, 144},   // unknown: stretched
    };
    const int x0 = 2 * W, cx = x0 + W / 2, cy = H / 2;
    // Just outside the disc, still on the picture.
    const auto out = [](int radius) { return radius * 23 / 20 + 2; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fit);
        OverlayStartValues v = values(2, "custom_image");
        v.image_path = image.string();
        v.image_fit = c.fit;
        auto child = start(v);
        const int l = x0 + c.left, r = x0 + W - 1 - c.left, t = c.top, b = H - 1 - c.top;
        ASSERT_TRUE(eventually_near(l + 5, t + 5, 255, 0, 0)) << describe(pixel(l + 5, t + 5));
        const auto px = screen_pixels({{r - 5, t + 5}, {l + 5, b - 5}, {r - 5, b - 5},
                                       {cx - c.disc_across + 10, cy}, {cx + c.disc_across - 10, cy},
                                       {cx, cy - c.disc_down + 10}, {cx, cy + c.disc_down - 10},
                                       {cx + out(c.disc_across), cy - 5}, {cx, cy + out(c.disc_down)},
                                       {x0 + 2, 2}, {x0 + W - 3, H - 3}});
        EXPECT_TRUE(near(px[0], 0, 255, 0)) << describe(px[0]);
        EXPECT_TRUE(near(px[1], 0, 0, 255)) << describe(px[1]);
        EXPECT_TRUE(near(px[2], 255, 255, 0)) << describe(px[2]);
        for (int i = 3; i < 7; ++i) EXPECT_TRUE(near(px[i], 255, 255, 255)) << i << describe(px[i]);
        EXPECT_TRUE(near(px[7], 0, 255, 0)) << describe(px[7]);
        EXPECT_TRUE(near(px[8], 255, 255, 0)) << describe(px[8]);
        if (c.left > 0 || c.top > 0) {
            EXPECT_TRUE(near(px[9], 0, 0, 0)) << describe(px[9]);
            EXPECT_TRUE(near(px[10], 0, 0, 0)) << describe(px[10]);
        }
        child.reset();
        ASSERT_TRUE(eventually_near(x0 + 2, 2, 0, 255, 0));  // the desktop again
    }
}

// Effects that cannot be shown: the monitor stays covered in black, the
// child keeps running, and the reason reaches the main process once through
// the control block (and standard output).
TEST_F(OverlayChild, UnusableEffectsCoverInBlackAndReportWhy) {
    const fs::path not_image = appdata_.path() / "notes.png";
    write_text(not_image, "these are words, not pixels");
    // A PNG header that announces 60000 x 50000 pixels.
    const fs::path enormous = appdata_.path() / "enormous.png";
    write_text(enormous, std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xea\x60\0\0\xc3\x50\x08\x06\0\0\0", 29) +
                             std::string(64, '\0'));
    std::string binary(4096, '\0');
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 7919) & 0xff);
    std::string huge = "#version 330 core\nout vec4 fragColor;\n";
    while (huge.size() < 3 * 1024 * 1024) huge += "// padding padding padding padding padding\n";
    huge += "void main() { fragColor = vec4(1.0); }\n";
    write_text(shader_dir() / "test_broken.glsl",
               "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = 1.0 }\n");
    write_text(shader_dir() / "test_empty.glsl", "");
    write_text(shader_dir() / "test_channels.glsl",
               "void mainImage(out vec4 c, in vec2 p) { c = texture(iChannel0, p / iResolution.xy); }\n");
    write_text(shader_dir() / "test_binary.glsl", binary);
    write_text(shader_dir() / "test_huge.glsl", huge);
    struct Case {
        const char* mode;
        fs::path image;
        const char* line;    // the start of the line on standard output
        const char* reason;  // a part of the reason posted to the main process
    };
    const Case cases[] = {
        {"custom_image", not_image, "Image could not be loaded: ", "could not be loaded"},
        {"custom_image", enormous, "Image could not be loaded: ", "could not be loaded"},
        {"custom_image", appdata_.path() / "missing.png", "Image could not be loaded: ", "missing.png"},
        {"custom_image", {}, "Image could not be loaded: ", "no picture is chosen"},
        {"no_such_effect", {}, "Effect not found: no_such_effect", "no effect or shader file of that name"},
        {"test_broken", {}, "Shader compilation error: ", "error"},
        {"test_empty", {}, "Shader compilation error: ", ""},
        {"test_binary", {}, "Shader compilation error: ", "not UTF-8 text"},
        {"test_huge", {}, "Shader compilation error: ", "larger than"},
        {"test_channels", {}, "Shader compilation error: ", "iChannel textures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + (" " + c.image.string()));
        auto control = platform::ControlBlock::create(platform::unique_block_name("overlay-test-control"), 1.0f);
        ASSERT_TRUE(control);
        OverlayStartValues v = values(0, c.mode);
        v.image_path = c.image.string();
        v.transition_ms = 200;
        v.control_block = control->name();
        auto child = start(v, "unusable");
        EXPECT_TRUE(eventually_near(W / 2, H / 2, 0, 0, 0)) << describe(pixel(W / 2, H / 2));
        std::optional<std::string> reason;
        EXPECT_TRUE(testing::wait_until([&] { return (reason = control->take_report()).has_value(); }, 10s));
        EXPECT_NE(reason.value_or("?").find(c.reason), std::string::npos) << reason.value_or("(none)");
        EXPECT_FALSE(control->take_report().has_value()) << "reported twice";
        // What shows is a fallback: no good start to clear the failure.
        EXPECT_FALSE(control->take_started());
        EXPECT_TRUE(child->running());
        const std::string out = read_text(output_file("unusable"));
        EXPECT_EQ(out.rfind(c.line, 0), 0u) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        child->kill_now();
        child->wait(2s);
        ASSERT_TRUE(eventually_near(W / 2, H / 2, 0, 255, 0));
    }
}

// The mode of a new settings file names no effect: black, and no failure.
TEST_F(OverlayChild, DefaultModeIsQuietBlack) {
    auto control = platform::ControlBlock::create(platform::unique_block_name("overlay-test-control"), 1.0f);
    ASSERT_TRUE(control);
    OverlayStartValues v = values(0, "particles");
    v.control_block = control->name();
    auto child = start(v, "quiet");
    EXPECT_TRUE(eventually_near(W / 2, H / 2, 0, 0, 0)) << describe(pixel(W / 2, H / 2));
    // The black is up, and with it any report the child would make.
    EXPECT_FALSE(control->take_report().has_value());
    EXPECT_TRUE(child->running());
    EXPECT_EQ(read_text(output_file("quiet")), "");
}

TEST_F(OverlayChild, PlainModeIsNotReplacedByAShaderFileOfItsName) {
    write_text(shader_dir() / "solid_black.glsl",
               "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n");
    OverlayStartValues v = values(0, "solid_black");
    v.accent_color = "#ffffff";
    auto child = start(v);
    EXPECT_TRUE(eventually_near(W / 2, H / 2, 0, 0, 0)) << describe(pixel(W / 2, H / 2));
}

TEST_F(OverlayChild, StatisticsBoxSitsInItsCornerWithText) {
    auto block = platform::SharedBlock::create(platform::unique_block_name("overlay-test-stats"));
    ASSERT_TRUE(block);
    block->write(0, 42.0f);
    block->write(1, 63.0f);
    block->write(2, -1.0f);
    block->write(3, 0.0f);
    OverlayStartValues v = values(1, "static_color");
    v.accent_color = "#0000ff";
    v.stats_block = block->name();
    v.stats_enabled = true;
    v.stats_position = "bottom_left";
    auto child = start(v);
    // Two lines: box 110 x 52 at (10, 360 - 52 - 10) = (10, 298).
    const int bx = W + 10, by = 298;
    ASSERT_TRUE(eventually_near(W + W / 2, 50, 0, 0, 255));
    const auto px = screen_pixels({{bx + 1, by + 1}, {bx + 108, by + 50}, {bx - 1, by + 1},
                                   {bx + 1, by - 1}, {bx + 110, by + 50}, {bx + 1, by + 52}});
    // Black at alpha 140 over blue: 255 * 115 / 255.
    EXPECT_TRUE(near(px[0], 0, 0, 115, 2)) << describe(px[0]);
    EXPECT_TRUE(near(px[1], 0, 0, 115, 2)) << describe(px[1]);
    for (size_t i = 2; i < px.size(); ++i) EXPECT_TRUE(near(px[i], 0, 0, 255)) << i << describe(px[i]);

    // Text: light pixels inside the text rows of the box, none below them.
    const std::string shot = appdata_.path() / "box.png";
    testing::run("import -window root " + shot);
    const auto brightest = [&](int x, int y, int w, int h) {
        return std::stod(testing::run("convert " + shot + " -crop " + std::to_string(w) + "x" +
                                      std::to_string(h) + "+" + std::to_string(x) + "+" +
                                      std::to_string(y) + " +repage -channel R -separate -format '%[fx:maxima]' info:"));
    };
    EXPECT_GT(brightest(bx + 8, by + 8, 94, 36), 0.6);
    EXPECT_LT(brightest(bx, by + 46, 110, 6), 0.05);
}

// A shader that shows iResolution as its colour: red = width / 1000,
// green = height / 1000.
constexpr const char* RESOLUTION_SHADER =
    "#version 330 core\n"
    "uniform vec2 iResolution;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(iResolution / 1000.0, 0.5, 1.0); }\n";

TEST_F(OverlayChild, ShaderSeesTheRenderSize) {
    write_text(shader_dir() / "test_resolution.glsl", RESOLUTION_SHADER);
    struct Case {
        double scale;
        int r, g;
    };
    // 640 x 360 at scale 1 and 0.5; 0.1 renders at 0.25: 160 x 90.
    for (const Case c : {Case{1.0, 163, 92}, Case{0.5, 82, 46}, Case{0.1, 41, 23}}) {
        SCOPED_TRACE(c.scale);
        OverlayStartValues v = values(1, "test_resolution");
        v.render_scale = c.scale;
        auto child = start(v);
        EXPECT_TRUE(eventually_near(W + 100, 100, c.r, c.g, 128, 15s)) << describe(pixel(W + 100, 100));
        EXPECT_TRUE(near(pixel(2 * W - 1, H - 1), c.r, c.g, 128));
        child->kill_now();
        child->wait(2s);
    }
}

TEST_F(OverlayChild, ShadertoyFileRunsWithItsInputs) {
    // Green: iResolution.z / 2; blue: the pixel's x across the monitor.
    write_text(shader_dir() / "test_toy.glsl",
               "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
               "    fragColor = vec4(1.0, iResolution.z * 0.5, fragCoord.x / iResolution.x, 0.0);\n"
               "}\n");
    OverlayStartValues v = values(1, "test_toy");
    auto child = start(v, "toy");
    EXPECT_TRUE(eventually_near(W + W / 2, H / 2, 255, 128, 128, 15s)) << describe(pixel(W + W / 2, H / 2));
    EXPECT_TRUE(near(pixel(W + W / 4, H / 2), 255, 128, 64)) << describe(pixel(W + W / 4, H / 2));
    EXPECT_TRUE(child->running());
    EXPECT_EQ(read_text(output_file("toy")), "");
}

TEST_F(OverlayChild, PostPassZoomsWithTheAudioAndAudioUniformsFollowTheBlock) {
    // Red in the left fifth, blue elsewhere; green shows iAudioMid.
    write_text(shader_dir() / "test_split.glsl",
               "#version 330 core\n"
               "uniform vec2 iResolution;\n"
               "uniform float iAudioMid;\n"
               "out vec4 fragColor;\n"
               "void main() {\n"
               "    float left = gl_FragCoord.x < iResolution.x * 0.2 ? 1.0 : 0.0;\n"
               "    fragColor = vec4(left, iAudioMid, 1.0 - left, 1.0);\n"
               "}\n");
    auto audio = platform::SharedBlock::create(platform::unique_block_name("overlay-test-audio"));
    ASSERT_TRUE(audio);
    audio->write(0, 1.0f);  // bass
    audio->write(1, 0.5f);  // mid
    audio->write(2, 0.0f);  // treble
    audio->write(3, 1.0f);  // volume

    // x = 0.15 of the width: red as drawn; with the zoom pulse at its 0.22
    // limit the post pass samples 0.5 - 0.35 * 0.78 = 0.227 (shake and ripple
    // move it by at most 0.032), which is blue.
    const int x = W + static_cast<int>(W * 0.15), y = H / 2;
    struct Case {
        double strength;
        int r, b;
    };
    for (const Case c : {Case{0.0, 255, 0}, Case{2.0, 0, 255}}) {
        SCOPED_TRACE(c.strength);
        OverlayStartValues v = values(1, "test_split");
        v.audio_block = audio->name();
        v.audio_react_strength = c.strength;
        auto child = start(v, "split");
        EXPECT_TRUE(eventually_near(x, y, c.r, 128, c.b, 15s)) << describe(pixel(x, y));
        EXPECT_TRUE(child->running());
        child->kill_now();
        child->wait(2s);
        EXPECT_EQ(read_text(output_file("split")), "");
    }
}

// Speed, grading and audio strength written to the control block reach the
// running child, which draws its next frames with them.
TEST_F(OverlayChild, TuningReachesTheRunningChild) {
    // Red shows the brightness, green turns on once the effect clock passes
    // 100 s: never at speed 1 within the test, at once at speed 1000.
    write_text(shader_dir() / "test_tuning.glsl",
               "#version 330 core\n"
               "uniform float iTime;\n"
               "uniform float uBrightness;\n"
               "out vec4 fragColor;\n"
               "void main() { fragColor = vec4(0.5 * uBrightness, iTime > 100.0 ? 1.0 : 0.0, 0.0, 1.0); }\n");
    auto control = platform::ControlBlock::create(platform::unique_block_name("overlay-test-control"), 1.0f);
    ASSERT_TRUE(control);
    OverlayStartValues v = values(1, "test_tuning");
    v.control_block = control->name();
    auto child = start(v, "tuning");
    const int x = W + W / 2, y = H / 2;
    ASSERT_TRUE(eventually_near(x, y, 128, 0, 0, 15s)) << describe(pixel(x, y));

    platform::LiveTuning tuning;
    tuning.speed = 1000.0f;
    tuning.brightness = 2.0f;
    control->set_tuning(tuning);
    EXPECT_TRUE(eventually_near(x, y, 255, 255, 0)) << describe(pixel(x, y));

    // An audio strength that needs the post pass, turned on while running:
    // the child builds it and goes on drawing the same flat picture.
    tuning.audio_react_strength = 2.0f;
    tuning.brightness = 1.0f;
    control->set_tuning(tuning);
    EXPECT_TRUE(eventually_near(x, y, 128, 255, 0, 8s)) << describe(pixel(x, y));
    EXPECT_TRUE(child->running());
    child->kill_now();
    child->wait(2s);
    EXPECT_EQ(read_text(output_file("tuning")), "");
}

TEST_F(OverlayChild, BuiltInEffectWithoutAFileReportsNotFound) {
    // A copy of the executable without the resource folder beside it.
    const fs::path bare = appdata_.path() / "bin" / "orbalune-overlay";
    fs::create_directories(bare.parent_path());
    fs::copy_file(testing::overlay_executable(), bare);
    const std::string id(SHADER_MODES.front());
    Process child({bare.string(), OVERLAY_CHILD_SWITCH, start_values_to_json(values(0, id)).dump()},
                  {"APPDATA=" + appdata_.path().string()}, output_file("missing"));
    EXPECT_TRUE(testing::wait_until([&] { return !read_text(output_file("missing")).empty(); }, 20s));
    EXPECT_EQ(read_text(output_file("missing")), "Shader not found: " + id + "\n");
    EXPECT_TRUE(eventually_near(W / 2, H / 2, 0, 0, 0));
    EXPECT_TRUE(child.running());
}

TEST_F(OverlayChild, EscapeEndsOnlyThatOverlay) {
    OverlayStartValues left = values(0, "static_color");
    left.accent_color = "#ff0000";
    OverlayStartValues right = values(2, "static_color");
    right.accent_color = "#0000ff";
    auto a = start(left, "a");
    auto b = start(right, "b");
    ASSERT_TRUE(eventually_near(W / 2, H / 2, 255, 0, 0));
    ASSERT_TRUE(eventually_near(2 * W + W / 2, H / 2, 0, 0, 255));
    const unsigned long id = window_of(a->pid());
    ASSERT_NE(id, 0u);
    testing::run("xdotool key --window " + std::to_string(id) + " Escape");
    const auto code = a->wait(5s);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(b->running());
    EXPECT_TRUE(eventually_near(W / 2, H / 2, 0, 255, 0));
    EXPECT_TRUE(near(pixel(2 * W + W / 2, H / 2), 0, 0, 255));
}

// A managed top-level window of the test's own, one colour from edge to edge:
// the game the player has in front.
class GameWindow {
public:
    // `frame`: an override-redirect window holding the client window, as a
    // window manager's frame, the client marked as managed (WM_STATE).
    GameWindow(int x, int y, int width, int height, unsigned long rgb, bool frame = false)
        : dpy_(XOpenDisplay(nullptr)) {
        if (dpy_ == nullptr) return;
        XSetWindowAttributes attributes{};
        attributes.background_pixel = rgb;  // TrueColor 24 bit on the test desktop
        attributes.override_redirect = True;
        Window parent = DefaultRootWindow(dpy_);
        if (frame) {
            parent = XCreateWindow(dpy_, parent, x, y, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
            x = y = 0;
        }
        window_ = XCreateWindow(dpy_, parent, x, y, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                                CopyFromParent, CWBackPixel, &attributes);
        if (frame) {
            const Atom wm_state = XInternAtom(dpy_, "WM_STATE", False);
            long normal[2] = {1, 0};  // NormalState, no icon
            XChangeProperty(dpy_, window_, wm_state, wm_state, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(normal), 2);
            XMapWindow(dpy_, parent);
        }
        XStoreName(dpy_, window_, "Game");
        // Where the test puts it, not where the window manager would.
        XSizeHints hints{};
        hints.flags = USPosition | USSize;
        hints.x = x;
        hints.y = y;
        hints.width = width;
        hints.height = height;
        XSetWMNormalHints(dpy_, window_, &hints);
        XSelectInput(dpy_, window_, KeyPressMask);
        XMapWindow(dpy_, window_);
        XSync(dpy_, False);
    }
    ~GameWindow() {
        if (dpy_ != nullptr) XCloseDisplay(dpy_);
    }
    unsigned long id() const { return window_; }
    // To the very top of the stack (the frame, if any), as a window manager
    // can raise a frame.
    void raise() const {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(dpy_, window_, &root, &parent, &children, &count);
        if (children != nullptr) XFree(children);
        XRaiseWindow(dpy_, parent != root && parent != 0 ? parent : window_);
        XSync(dpy_, False);
    }
    // Whether a key press reaches the window within `limit`.
    bool key_arrives(std::chrono::milliseconds limit) const {
        return testing::wait_until(
            [&] {
                XEvent event;
                return XCheckTypedWindowEvent(dpy_, window_, KeyPress, &event) != 0;
            },
            limit);
    }
    // Brought to the front through the window manager, as a player would.
    void activate() const { testing::run("xdotool windowactivate --sync " + std::to_string(window_) + " 2>/dev/null"); }

private:
    Display* dpy_;
    Window window_ = 0;
};

unsigned long focused_window() {
    return std::strtoul(testing::run("xdotool getwindowfocus 2>/dev/null").c_str(), nullptr, 10);
}

// The overlay window is nobody's to manage: override-redirect, never asking
// for the keyboard, exactly on its monitor, above a game brought to the
// front again, and the game keeps the keyboard until the user clicks the
// overlay; then Escape reaches it.
TEST_F(OverlayChild, OverlayStaysAboveTheGameWhichKeepsTheKeyboard) {
    // On the overlay's monitor, where the window manager keeps it.
    GameWindow game(W, 0, W, H, 0x0000ff);
    // Asked again until the window manager has taken the window on.
    ASSERT_TRUE(testing::wait_until([&] { game.activate(); return focused_window() == game.id(); }, 10s));
    ASSERT_TRUE(eventually_near(W + W / 2, H / 2, 0, 0, 255));

    OverlayStartValues v = values(1, "static_color");
    v.accent_color = "#ff0000";
    auto child = start(v);
    ASSERT_TRUE(eventually_near(W + W / 2, H / 2, 255, 0, 0, 20s)) << describe(pixel(W + W / 2, H / 2));
    const unsigned long id = window_of(child->pid());
    ASSERT_NE(id, 0u);
    const std::string info = testing::run("xwininfo -id " + std::to_string(id));
    for (const char* line : {"Absolute upper-left X:  640\n", "Absolute upper-left Y:  0\n", "Width: 640\n",
                             "Height: 360\n", "Override Redirect State: yes\n"})
        EXPECT_NE(info.find(line), std::string::npos) << line << info;
    const std::string hints = testing::run("xprop -id " + std::to_string(id) + " WM_HINTS");
    EXPECT_NE(hints.find("accepts input or input focus: False"), std::string::npos) << hints;
    EXPECT_EQ(focused_window(), game.id());

    // The game to the front again through the window manager: the overlay
    // stays above it.
    game.activate();
    EXPECT_TRUE(eventually_near(W + W / 2, H / 2, 255, 0, 0)) << describe(pixel(W + W / 2, H / 2));
    EXPECT_EQ(focused_window(), game.id());
    // A key typed now is the game's, not the overlay's.
    testing::run("xdotool key Escape");
    EXPECT_TRUE(game.key_arrives(5s));
    EXPECT_TRUE(child->running());

    testing::run("xdotool mousemove " + std::to_string(W + 100) + " 100 click 1");
    ASSERT_TRUE(testing::wait_until([&] { return focused_window() == id; }, 5s)) << focused_window();
    testing::run("xdotool key Escape");
    const auto code = child->wait(5s);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

// SIGTERM ends a child at every stage, at once: while it starts, in its fade
// (which a queued quit request would wait out), drawing an effect, and asleep
// on a still picture.
TEST_F(OverlayChild, SigtermEndsTheChildAtAnyStage) {
    write_text(shader_dir() / "test_red.glsl",
               "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n");
    enum class When { at_start, window_shown, drawn };
    struct Case {
        const char* name;
        const char* mode;
        int transition_ms;
        When when;
    };
    const Case cases[] = {
        {"starting", "static_color", 0, When::at_start},
        {"fading in", "static_color", 20000, When::window_shown},
        {"effect fading in", "test_red", 20000, When::window_shown},
        {"drawing an effect", "test_red", 0, When::drawn},
        {"asleep on a still picture", "static_color", 0, When::drawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayStartValues v = values(1, c.mode);
        v.accent_color = "#ff0000";
        v.transition_ms = c.transition_ms;
        auto child = start(v, "sigterm");
        if (c.when == When::window_shown) {
            ASSERT_NE(window_of(child->pid()), 0u);
        } else if (c.when == When::drawn) {
            ASSERT_TRUE(eventually_near(W + W / 2, H / 2, 255, 0, 0, 15s));
        }
        child->kill_now(SIGTERM);
        const auto code = child->wait(2s);
        ASSERT_TRUE(code.has_value()) << "still running";
        EXPECT_EQ(*code, -SIGTERM);
        ASSERT_TRUE(eventually_near(W + W / 2, H / 2, 0, 255, 0));
    }
}

TEST_F(OverlayChild, ChildEndsWithItsParentEvenWhenTheParentIsKilled) {
    OverlayStartValues v = values(1, "solid_black");
    // A shell in between: the child's parent, killed without warning.
    Process shell({"/bin/sh", "-c", "\"$0\" \"$1\" \"$2\" & wait", testing::overlay_executable().string(),
                   OVERLAY_CHILD_SWITCH, start_values_to_json(v).dump()},
                  {"APPDATA=" + appdata_.path().string()});
    std::vector<pid_t> children;
    ASSERT_TRUE(testing::wait_until([&] { return !(children = testing::child_pids(shell.pid())).empty(); }, 5s));
    const pid_t child = children.front();
    ASSERT_TRUE(eventually_near(W + W / 2, H / 2, 0, 0, 0));
    shell.kill_now(SIGKILL);
    shell.wait(2s);
    EXPECT_TRUE(testing::wait_until([&] { return testing::process_gone(child); }, 5s));
    EXPECT_TRUE(eventually_near(W + W / 2, H / 2, 0, 255, 0));
}

TEST_F(OverlayChild, BadStartValuesEndAtOnce) {
    for (const char* text : {"not json", "[]", "[{\"x\": 0}]"}) {
        SCOPED_TRACE(text);
        Process child({testing::overlay_executable().string(), OVERLAY_CHILD_SWITCH, text}, {},
                      output_file("bad"));
        const auto code = child.wait(10s);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, 2);
        EXPECT_EQ(read_text(output_file("bad")).rfind("Bad overlay start values: ", 0), 0u);
    }
}

// With a compositor the window's opacity shows: a fade passes through
// colours between the desktop and the overlay's colour.
class OverlayChildComposited : public OverlayChild {
protected:
    static void SetUpTestSuite() {
        desktop_ = new testing::TestDesktop(testing::DesktopOptions{.monitors = 2, .compositor = true});
    }
};

TEST_F(OverlayChildComposited, OpacityAndFadeOut) {
    const Rgb desktop = pixel(W / 2, H / 2);
    OverlayStartValues half = values(0, "static_color");
    half.accent_color = "#ff0000";
    half.opacity = 0.5;  // alpha 127
    auto a = start(half, "half");
    const int expected_red = (255 * 127 + desktop.r * 128) / 255;
    EXPECT_TRUE(testing::wait_until(
        [&] { const Rgb c = pixel(W / 2, H / 2); return std::abs(c.r - expected_red) <= 6; }, 8s))
        << describe(pixel(W / 2, H / 2)) << " desktop " << describe(desktop);
    a->kill_now();
    a->wait(2s);

    OverlayStartValues full = values(1, "static_color");
    full.accent_color = "#ff0000";
    full.transition_ms = 2000;
    auto b = start(full, "full");
    const Rgb before = desktop;
    ASSERT_TRUE(eventually_near(W + W / 2, H / 2, 255, 0, 0, 10s));
    const unsigned long id = window_of(b->pid());
    ASSERT_NE(id, 0u);
    testing::run("xdotool key --window " + std::to_string(id) + " Escape");
    // The first look after the fade has begun finds it under way, not done.
    Rgb mid = pixel(W + W / 2, H / 2);
    EXPECT_TRUE(testing::wait_until([&] { return (mid = pixel(W + W / 2, H / 2)).r < 235; }, 5s))
        << describe(mid);
    EXPECT_GT(mid.r, before.r + 20) << describe(mid);
    const auto code = b->wait(5s);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

TEST_F(OverlayChildComposited, OpacityChangesReachARunningOverlay) {
    const Rgb desktop = pixel(W / 2, H / 2);
    auto control = platform::ControlBlock::create(platform::unique_block_name("overlay-test-control"), 1.0f);
    ASSERT_TRUE(control);
    for (const char* mode : {"static_color", "test_red"}) {
        SCOPED_TRACE(mode);
        write_text(shader_dir() / "test_red.glsl",
                   "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n");
        control->set_opacity(1.0f);
        OverlayStartValues v = values(0, mode);
        v.accent_color = "#ff0000";
        v.control_block = control->name();
        auto child = start(v, "live");
        ASSERT_TRUE(eventually_near(W / 2, H / 2, 255, 0, 0, 15s));
        control->set_opacity(0.5f);  // alpha 127
        const int expected_red = (255 * 127 + desktop.r * 128) / 255;
        EXPECT_TRUE(testing::wait_until(
            [&] { return std::abs(pixel(W / 2, H / 2).r - expected_red) <= 6; }, 5s))
            << describe(pixel(W / 2, H / 2)) << " desktop " << describe(desktop);
        EXPECT_TRUE(child->running());
        child->kill_now();
        child->wait(2s);
        ASSERT_TRUE(eventually_near(W / 2, H / 2, desktop.r, desktop.g, desktop.b));
    }
}

// No window manager but a stub that holds the root window's redirect and
// answers no map request: the overlay shows all the same, without asking it.
class OverlayChildUnderAStubWindowManager : public OverlayChild {
protected:
    static void SetUpTestSuite() {
        desktop_ = new testing::TestDesktop(testing::DesktopOptions{.monitors = 2, .wm = "none"});
        testing::run("xsetroot -solid '#00ff00'");
    }
};

int x_errors = 0;
int count_error(Display*, XErrorEvent*) {
    ++x_errors;
    return 0;
}

TEST_F(OverlayChildUnderAStubWindowManager, OverlayShowsWhileTheStubIgnoresMapRequests) {
    write_text(shader_dir() / "test_red.glsl",
               "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n");
    Display* stub = XOpenDisplay(nullptr);
    ASSERT_NE(stub, nullptr);
    XSetErrorHandler(count_error);
    XSelectInput(stub, DefaultRootWindow(stub), SubstructureRedirectMask);
    XSync(stub, False);
    ASSERT_EQ(x_errors, 0) << "another client holds the redirect";
    // A window of another client that asks the window manager, as the
    // overlay did before: it stays unmapped, so the stub is working.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const Window asking = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 50, 50, 0, 0, 0);
    XMapWindow(other, asking);
    XSync(other, False);
    XWindowAttributes attributes{};
    XGetWindowAttributes(other, asking, &attributes);
    EXPECT_EQ(attributes.map_state, IsUnmapped);

    for (const char* mode : {"static_color", "test_red"}) {
        SCOPED_TRACE(mode);
        auto control = platform::ControlBlock::create(platform::unique_block_name("overlay-test-control"), 1.0f);
        ASSERT_TRUE(control);
        OverlayStartValues v = values(1, mode);
        v.accent_color = "#ff0000";
        v.control_block = control->name();
        auto child = start(v, "stub");
        EXPECT_TRUE(eventually_near(W + W / 2, H / 2, 255, 0, 0, 15s)) << describe(pixel(W + W / 2, H / 2));
        const unsigned long id = window_of(child->pid());
        ASSERT_NE(id, 0u);
        // Shown without a map request, and without taking the keyboard.
        XSync(stub, False);
        XEvent event;
        bool asked = false;
        while (XCheckTypedEvent(stub, MapRequest, &event)) asked = asked || event.xmaprequest.window == id;
        EXPECT_FALSE(asked);
        EXPECT_NE(focused_window(), id);
        EXPECT_FALSE(control->take_report().has_value());
        // Shown as asked: the main process may clear an earlier failure.
        EXPECT_TRUE(control->take_started());
        EXPECT_TRUE(child->running());
        child->kill_now();
        child->wait(2s);
        ASSERT_TRUE(eventually_near(W + W / 2, H / 2, 0, 255, 0));
    }
    XCloseDisplay(other);
    XCloseDisplay(stub);
    XSetErrorHandler(nullptr);

    // The stub has gone. A window that a window manager would manage, put
    // above a running overlay (as window managers that raise to the very top
    // do with the game's frame), has the overlay above it again at once: a
    // plain top-level window, and an override-redirect frame around a client
    // (as i3 makes them).
    OverlayStartValues v = values(1, "static_color");
    v.accent_color = "#ff0000";
    auto child = start(v, "stub");
    ASSERT_TRUE(eventually_near(W + W / 2, H / 2, 255, 0, 0, 15s)) << describe(pixel(W + W / 2, H / 2));
    for (const bool frame : {false, true}) {
        SCOPED_TRACE(frame ? "override-redirect frame" : "top-level window");
        GameWindow game(W, 0, W, H, 0x0000ff, frame);  // mapped on top, nobody manages it
        game.raise();
        EXPECT_TRUE(eventually_near(W + W / 2, H / 2, 255, 0, 0)) << describe(pixel(W + W / 2, H / 2));
    }
    EXPECT_TRUE(child->running());
}

}  // namespace
}  // namespace orbalune
