// The overlay manager: value resolution per monitor and effect, setters,
// and starting and stopping real child processes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "overlay/overlay_manager.h"
#include "platform/control_block.h"
#include "platform/paths.h"
#include "support/test_env.h"

namespace orbalune {
namespace {
namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

const Monitor M0{0, 0, 640, 360}, M1{640, 0, 640, 360}, M2{1280, 0, 640, 360};

class OverlayValues : public ::testing::Test {
protected:
    void set(const char* key, Json value) { settings.set(key, std::move(value)); }

    TempDir dir;
    ScopedEnv appdata{"APPDATA", dir.path().string()};
    Settings settings;
    OverlayGlobals globals{.mode = "aurora_drift",
                           .opacity = 0.8,
                           .accent_color = "#112233",
                           .image_path = "/pics/global.png",
                           .transition_ms = 750,
                           .stats_enabled = false,
                           .stats_position = "bottom_left",
                           .audio_block = "audio_block",
                           .stats_block = "stats_block"};
};

TEST_F(OverlayValues, WithoutSettingsRecordEveryMonitorTakesTheGlobals) {
    const auto values = resolve_overlay_values(globals, {{0, M0}, {2, M2}}, nullptr);
    ASSERT_EQ(values.size(), 2u);
    for (const auto& v : values) {
        EXPECT_EQ(v.mode, "aurora_drift");
        EXPECT_EQ(v.opacity, 0.8);
        EXPECT_EQ(v.accent_color, "#112233");
        EXPECT_EQ(v.image_path, "/pics/global.png");
        EXPECT_EQ(v.transition_ms, 750);
        EXPECT_EQ(v.fps, 60);
        EXPECT_TRUE(v.vsync);
        EXPECT_EQ(v.render_scale, 1.0);
        EXPECT_FALSE(v.palette.has_value());
        EXPECT_EQ(v.audio_react_strength, 0.0);
        EXPECT_EQ(v.speed, 1.0);
        EXPECT_EQ(v.audio_block, "audio_block");
        EXPECT_EQ(v.stats_block, std::nullopt);  // the box is off
        EXPECT_FALSE(v.stats_enabled);
        EXPECT_EQ(v.stats_position, "bottom_left");
    }
    EXPECT_EQ(values[0].monitor, M0);
    EXPECT_EQ(values[1].monitor, M2);
}

TEST_F(OverlayValues, PerMonitorRecordsAndTheirMissingKeys) {
    set("per_monitor_enabled", true);
    // Monitor 2 has a full record, monitor 1 one without colour and picture,
    // monitor 0 none at all.
    set("monitor_settings", Json::parse(R"({
        "monitor_1": {"mode": "static_color", "opacity": 0.05},
        "monitor_2": {"mode": "custom_image", "opacity": 0.5, "static_color": "#ff0000",
                      "custom_image_path": "/pics/two.png"}})"));
    set("mode", "ember_flow");
    set("opacity", 0.9);
    set("static_color", "#abcdef");
    set("custom_image_path", "/pics/settings.png");
    const auto v = resolve_overlay_values(globals, {{0, M0}, {1, M1}, {2, M2}}, &settings);
    ASSERT_EQ(v.size(), 3u);

    struct Expect {
        std::string mode;
        double opacity;
        std::string colour, image;
    };
    const Expect expected[] = {
        // No record: the global settings (the record's fallback).
        {"ember_flow", 0.9, "#abcdef", "/pics/settings.png"},
        // Missing colour and picture: the manager's own; opacity unclamped.
        {"static_color", 0.05, "#112233", "/pics/global.png"},
        {"custom_image", 0.5, "#ff0000", "/pics/two.png"},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].mode, expected[i].mode);
        EXPECT_EQ(v[i].opacity, expected[i].opacity);
        EXPECT_EQ(v[i].accent_color, expected[i].colour);
        EXPECT_EQ(v[i].image_path, expected[i].image);
    }

    // Per-monitor off: the records are ignored and the globals hold.
    set("per_monitor_enabled", false);
    const auto off = resolve_overlay_values(globals, {{2, M2}}, &settings);
    EXPECT_EQ(off[0].mode, "aurora_drift");
    EXPECT_EQ(off[0].opacity, 0.8);
    EXPECT_EQ(off[0].accent_color, "#112233");
}

TEST_F(OverlayValues, PerEffectPaletteStrengthSpeedAndRenderValues) {
    set("overlay_fps", 30);
    set("overlay_vsync", false);
    set("overlay_render_scale", 0.5);
    settings.set_effect_palette("aurora_drift", Json::parse(R"({"hue_shift": 0.25})"));
    settings.set_effect_speed("aurora_drift", 2.0);

    struct Case {
        std::optional<bool> enabled;
        std::optional<double> strength;
        double expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 0.0},  // never set: disabled
        {false, 1.5, 0.0},                  // disabled keeps its strength but gives 0
        {true, 1.5, 1.5},
        {true, 0.25, 0.25},
    };
    for (const auto& c : cases) {
        if (c.enabled || c.strength) settings.set_effect_audio("aurora_drift", c.enabled, c.strength);
        const auto v = resolve_overlay_values(globals, {{1, M1}}, &settings);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].audio_react_strength, c.expected);
        EXPECT_EQ(v[0].palette, Json::parse(R"({"hue_shift": 0.25})"));
        EXPECT_EQ(v[0].speed, 2.0);
        EXPECT_EQ(v[0].fps, 30);
        EXPECT_FALSE(v[0].vsync);
        EXPECT_EQ(v[0].render_scale, 0.5);
    }
    // Another effect: no palette, speed 1.
    globals.mode = "ember_flow";
    const auto other = resolve_overlay_values(globals, {{1, M1}}, &settings);
    EXPECT_FALSE(other[0].palette.has_value());
    EXPECT_EQ(other[0].speed, 1.0);
    EXPECT_EQ(other[0].audio_react_strength, 0.0);

    // The picture fit comes from the record, read through its checks.
    EXPECT_EQ(resolve_overlay_values(globals, {{1, M1}}, &settings)[0].image_fit, "stretch");
    set("custom_image_fit", "fit");
    EXPECT_EQ(resolve_overlay_values(globals, {{1, M1}}, &settings)[0].image_fit, "fit");
    set("custom_image_fit", "zoom");
    EXPECT_EQ(resolve_overlay_values(globals, {{1, M1}}, &settings)[0].image_fit, "stretch");

    // The statistics block goes out only while the box is on.
    globals.stats_enabled = true;
    EXPECT_EQ(resolve_overlay_values(globals, {{1, M1}}, &settings)[0].stats_block, "stats_block");
}

// A meter that reads nothing: the manager tests need no audio server.
class SilentMeter : public platform::PeakMeter {
public:
    void open() override {}
    std::optional<float> read_peak() override { return 0.0f; }
};

// Children are `sleep 30`: real processes that stay until ended from outside.
struct Launches {
    std::vector<std::vector<std::string>> arguments;
    int fail_on = -1;  // this launch (0-based) cannot start
};

OverlayManager::Options sleeping_children(std::shared_ptr<Launches> launches) {
    OverlayManager::Options options;
    options.launcher = [launches](const std::vector<std::string>& args) {
        const int n = static_cast<int>(launches->arguments.size());
        launches->arguments.push_back(args);
        if (n == launches->fail_on)
            return platform::ChildProcess::spawn("/nonexistent/orbalune", args);
        return platform::ChildProcess::spawn("/bin/sleep", {"30"});
    };
    options.make_meter = [] { return std::make_unique<SilentMeter>(); };
    return options;
}

// These tests use `sleep` and /proc; the Windows build (run under Wine,
// which would also find /bin/sleep through its Z: drive) skips them.
bool posix_children() {
    return platform::executable_path().extension() != ".exe" && fs::exists("/bin/sleep");
}

bool process_exists(long pid) { return fs::exists("/proc/" + std::to_string(pid)); }

TEST(OverlayChildArguments, PureAsciiWhateverTheTextAndTheSameValuesBack) {
    OverlayStartValues values;
    values.monitor = M1;
    values.mode = "custom_image";
    values.image_path = "C:\\Users\\Jürgen\\日本\\bild \"1\".png";
    values.stats_position = "bottom_left";
    const auto args = OverlayChild::child_arguments(values);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], OVERLAY_CHILD_SWITCH);
    for (unsigned char c : args[1]) ASSERT_LT(c, 0x80) << args[1];
    const auto back = start_values_from_json(Json::parse(args[1]));
    EXPECT_EQ(back.monitor, M1);
    EXPECT_EQ(back.mode, "custom_image");
    EXPECT_EQ(back.image_path, values.image_path);
    EXPECT_EQ(back.stats_position, "bottom_left");
}

// The picture fit travels after the control block, with or without one; a
// child reads an unknown or missing fit as "stretch".
TEST(OverlayChildArguments, ImageFitTravelsAndUnknownFitsStretch) {
    OverlayStartValues values;
    values.monitor = M1;
    values.mode = "custom_image";
    for (const char* fit : {"stretch", "fill", "fit", "center"}) {
        for (const auto& block : {std::optional<std::string>{}, std::optional<std::string>{"ctl"}}) {
            values.image_fit = fit;
            values.control_block = block;
            const auto back = start_values_from_json(start_values_to_json(values));
            EXPECT_EQ(back.image_fit, fit);
            EXPECT_EQ(back.control_block, block);
        }
    }
    Json document = start_values_to_json(values);
    document[17] = "mosaic";
    EXPECT_EQ(start_values_from_json(document).image_fit, "stretch");
    document.erase(17);
    EXPECT_EQ(start_values_from_json(document).image_fit, "stretch");
    // A changed fit is another picture: the child restarts.
    OverlayStartValues other = values;
    other.image_fit = "fill";
    EXPECT_FALSE(values.same_picture(other));
    // The pointer switch of idle covers travels last, with the entries before it.
    values.control_block.reset();
    values.image_fit = "stretch";
    values.leave_on_pointer = true;
    document = start_values_to_json(values);
    EXPECT_EQ(document.size(), 19u);
    const auto idle = start_values_from_json(document);
    EXPECT_TRUE(idle.leave_on_pointer);
    EXPECT_EQ(idle.control_block, std::nullopt);
    values.leave_on_pointer = false;
    EXPECT_FALSE(start_values_from_json(start_values_to_json(values)).leave_on_pointer);
}

// Found by the start-values fuzzer: numbers an int cannot hold were
// converted anyway (undefined behaviour); they now take the defaults.
TEST(OverlayChildArguments, WholeNumbersOutOfRangeTakeTheirDefaults) {
    const auto values = start_values_from_json(Json::parse(
        R"([{"x": 1e300, "y": -3e9, "width": 1920.7, "height": "a"}, "solid_black", 1, "#fff",
            "", 2e9, null, null, false, "top_left", -1e20, true, 1, null, 0, 1])"));
    EXPECT_EQ(values.monitor, (Monitor{0, 0, 1920, 0}));
    EXPECT_EQ(values.transition_ms, 2000000000);
    EXPECT_EQ(values.fps, 60);
}

TEST(OverlayManagerSetters, ClampOpacityAndTransition) {
    OverlayManager manager(sleeping_children(std::make_shared<Launches>()));
    const OverlayGlobals initial = manager.globals();
    EXPECT_EQ(initial.mode, "black_cherry_cosmos");
    EXPECT_EQ(initial.opacity, 1.0);
    EXPECT_EQ(initial.accent_color, "#6366f1");
    EXPECT_EQ(initial.transition_ms, 500);
    EXPECT_FALSE(initial.stats_enabled);
    EXPECT_EQ(initial.stats_position, "top_right");

    const std::pair<double, double> opacity[] = {{0.05, 0.1}, {1.7, 1.0}, {0.5, 0.5}};
    for (auto [given, stored] : opacity) {
        manager.set_opacity(given);
        EXPECT_EQ(manager.globals().opacity, stored);
    }
    manager.set_transition_duration(-100);
    EXPECT_EQ(manager.globals().transition_ms, 0);
    manager.set_transition_duration(250);
    EXPECT_EQ(manager.globals().transition_ms, 250);
    manager.set_stats(true);
    EXPECT_EQ(manager.globals().stats_position, "top_right");
    manager.set_stats(true, "bottom_right");
    EXPECT_EQ(manager.globals().stats_position, "bottom_right");
}

TEST(OverlayManagerChildren, StartPassesValuesReplaceStopAndEmptyStart) {
    if (!posix_children()) GTEST_SKIP() << "needs POSIX processes";
    auto launches = std::make_shared<Launches>();
    OverlayManager manager(sleeping_children(launches));
    manager.set_mode("static_color");
    manager.set_accent_color("#00ff00");
    manager.set_stats(true, "bottom_left");

    // Bare monitors take their position as index.
    manager.start_overlays(std::vector<Monitor>{M1, M2});
    ASSERT_TRUE(manager.is_active());
    EXPECT_TRUE(manager.audio_capture_running());
    ASSERT_EQ(launches->arguments.size(), 2u);
    const auto& args = launches->arguments[0];
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], "--overlay-child");
    const auto sent = start_values_from_json(Json::parse(args[1]));
    EXPECT_EQ(sent.monitor, M1);
    EXPECT_EQ(sent.mode, "static_color");
    EXPECT_EQ(sent.accent_color, "#00ff00");
    EXPECT_EQ(sent.audio_block, manager.audio_data()->name());
    EXPECT_EQ(sent.stats_block, manager.stats_data()->name());
    EXPECT_EQ(sent.stats_position, "bottom_left");
    const auto first = manager.child_ids();
    ASSERT_EQ(first.size(), 2u);
    for (long pid : first) EXPECT_TRUE(process_exists(pid));

    // A new start ends the old children first.
    manager.start_overlays(std::vector<IndexedMonitor>{{0, M0}});
    for (long pid : first) EXPECT_FALSE(process_exists(pid));
    ASSERT_EQ(manager.child_ids().size(), 1u);

    // An empty start stops everything and leaves the manager inactive, with
    // audio capture still running.
    const long last = manager.child_ids()[0];
    manager.start_overlays(std::vector<IndexedMonitor>{});
    EXPECT_FALSE(manager.is_active());
    EXPECT_FALSE(process_exists(last));
    EXPECT_TRUE(manager.audio_capture_running());
}

// The covered set moving on (the active window went to another monitor)
// leaves the child of a monitor that stays covered alone; idle covers take
// only monitors that the overlays leave free, stop alone when no longer
// wanted, and give way to an overlay that starts on their monitor.
TEST(OverlayManagerChildren, CoveredSetMovesAndIdleCoversShareTheMonitors) {
    if (!posix_children()) GTEST_SKIP() << "needs POSIX processes";
    auto launches = std::make_shared<Launches>();
    OverlayManager manager(sleeping_children(launches));
    manager.set_mode("static_color");
    manager.set_opacity(0.5);
    manager.start_overlays(std::vector<IndexedMonitor>{{1, M1}, {2, M2}});
    const auto first = manager.child_ids();
    ASSERT_EQ(first.size(), 2u);
    manager.start_overlays(std::vector<IndexedMonitor>{{0, M0}, {2, M2}});
    const auto second = manager.child_ids();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_FALSE(process_exists(first[0]));
    EXPECT_EQ(second[1], first[1]);  // monitor 2 stayed covered: the same child
    EXPECT_EQ(launches->arguments.size(), 3u);

    manager.set_idle_covers({{1, M1}, {2, M2}}, "solid_black");
    ASSERT_EQ(manager.idle_covered(), (std::vector<IndexedMonitor>{{1, M1}}));
    ASSERT_EQ(launches->arguments.size(), 4u);
    const auto idle = start_values_from_json(Json::parse(launches->arguments[3][1]));
    EXPECT_EQ(idle.monitor, M1);
    EXPECT_EQ(idle.mode, "solid_black");
    EXPECT_EQ(idle.opacity, 1.0);
    EXPECT_TRUE(idle.leave_on_pointer);
    const auto all = manager.child_ids();
    ASSERT_EQ(all.size(), 3u);
    const long idle_child = all[2];
    manager.set_idle_covers({{1, M1}}, "solid_black");  // unchanged: nothing starts
    EXPECT_EQ(launches->arguments.size(), 4u);
    manager.set_idle_covers({}, "solid_black");  // the pointer came onto monitor 1
    EXPECT_TRUE(manager.idle_covered().empty());
    EXPECT_FALSE(process_exists(idle_child));
    EXPECT_EQ(manager.child_ids(), second);

    manager.set_idle_covers({{1, M1}}, "static_color");
    ASSERT_EQ(manager.idle_covered().size(), 1u);
    const long again = manager.child_ids().back();
    manager.start_overlays(std::vector<IndexedMonitor>{{0, M0}, {1, M1}});
    EXPECT_TRUE(manager.idle_covered().empty());
    EXPECT_FALSE(process_exists(again));
    // With the overlays stopped the idle cover may take the monitor again.
    manager.stop_overlays();
    manager.set_idle_covers({{1, M1}}, "solid_black");
    EXPECT_EQ(manager.idle_covered().size(), 1u);
    EXPECT_FALSE(manager.is_active());
    // A cover that ended by itself (the pointer entered it) is told once and
    // not started again by that call.
    ASSERT_TRUE(platform::run_captured("kill", {"-9", std::to_string(manager.child_ids().back())},
                                       std::chrono::seconds(5)));
    const std::size_t started = launches->arguments.size();
    std::vector<IndexedMonitor> ended;
    for (int i = 0; i < 100 && ended.empty(); ++i) {
        ended = manager.set_idle_covers({{1, M1}}, "solid_black");  // nothing while it still lives
        if (ended.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(ended, (std::vector<IndexedMonitor>{{1, M1}}));
    EXPECT_TRUE(manager.idle_covered().empty());
    EXPECT_EQ(launches->arguments.size(), started);
    EXPECT_TRUE(manager.set_idle_covers({{1, M1}}, "solid_black").empty());
    EXPECT_EQ(manager.idle_covered().size(), 1u);
    manager.stop_idle_covers();
    EXPECT_TRUE(manager.child_ids().empty());
}

TEST(OverlayManagerChildren, ChildKilledFromOutsideCountsUntilTheNextStop) {
    if (!posix_children()) GTEST_SKIP() << "needs POSIX processes";
    OverlayManager manager(sleeping_children(std::make_shared<Launches>()));
    manager.start_overlays(std::vector<IndexedMonitor>{{1, M1}, {2, M2}});
    const auto pids = manager.child_ids();
    ASSERT_EQ(pids.size(), 2u);
    ASSERT_TRUE(platform::run_captured("kill", {"-9", std::to_string(pids[0])}, std::chrono::seconds(5)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(manager.is_active());
    EXPECT_EQ(manager.child_ids().size(), 2u);

    manager.stop_overlays();
    EXPECT_FALSE(manager.is_active());
    EXPECT_FALSE(process_exists(pids[1]));
    EXPECT_FALSE(process_exists(pids[0]));  // collected, not left as a zombie
}

TEST(OverlayManagerChildren, ChildThatCannotStartIsReportedAndTheOthersStart) {
    if (!posix_children()) GTEST_SKIP() << "needs POSIX processes";
    auto launches = std::make_shared<Launches>();
    launches->fail_on = 1;
    OverlayManager manager(sleeping_children(launches));
    manager.start_overlays(std::vector<IndexedMonitor>{{0, M0}, {1, M1}, {2, M2}});
    const auto reports = manager.take_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind("Overlay could not start: /nonexistent/orbalune", 0), 0u) << reports[0];
    EXPECT_EQ(launches->arguments.size(), 3u);
    const auto values = manager.overlay_values();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].monitor, M0);
    EXPECT_EQ(values[1].monitor, M2);
    manager.stop_overlays();
}

// Running overlays follow changed settings: a new opacity or effect tuning
// goes to the child through its control block without a restart; a changed picture restarts
// that monitor's child alone.
TEST(OverlayManagerChildren, RefreshSendsOpacityAndTuningLiveAndRestartsOnlyChangedPictures) {
    if (!posix_children()) GTEST_SKIP() << "needs POSIX processes";
    TempDir dir;
    ScopedEnv appdata{"APPDATA", dir.path().string()};
    Settings settings;
    settings.set("per_monitor_enabled", true);
    auto launches = std::make_shared<Launches>();
    OverlayManager manager(sleeping_children(launches));
    manager.set_mode("static_color");
    manager.start_overlays(std::vector<IndexedMonitor>{{0, M0}, {2, M2}}, &settings);
    const auto before = manager.child_ids();
    ASSERT_EQ(before.size(), 2u);
    const auto sent = start_values_from_json(Json::parse(launches->arguments[0][1]));
    ASSERT_TRUE(sent.control_block.has_value());
    auto control = platform::ControlBlock::open(*sent.control_block);
    ASSERT_TRUE(control);
    EXPECT_FLOAT_EQ(control->opacity(), 1.0f);

    // Nothing changed: nothing happens.
    manager.refresh_overlays(&settings);
    EXPECT_EQ(manager.child_ids(), before);

    // A new global opacity: the same children, told live.
    settings.set("opacity", 0.7);
    manager.set_opacity(0.7);
    manager.refresh_overlays(&settings);
    EXPECT_EQ(manager.child_ids(), before);
    EXPECT_EQ(launches->arguments.size(), 2u);
    EXPECT_FLOAT_EQ(control->opacity(), 0.7f);
    EXPECT_EQ(manager.overlay_values()[0].opacity, 0.7);

    // The effect's speed, audio strength and palette: the same children,
    // told through the block, each change once.
    EXPECT_FALSE(control->take_tuning().has_value());
    const std::string mode = manager.overlay_values()[0].mode;
    settings.set_effect_speed(mode, 2.5);
    settings.set_effect_audio(mode, true, 0.5);
    settings.set_effect_palette(mode, Json::parse(R"({"brightness": 1.5, "mix": 1, "color2": "#ff0000"})"));
    manager.refresh_overlays(&settings);
    EXPECT_EQ(manager.child_ids(), before);
    EXPECT_EQ(launches->arguments.size(), 2u);
    const auto tuning = control->take_tuning();
    ASSERT_TRUE(tuning.has_value());
    EXPECT_FLOAT_EQ(tuning->speed, 2.5f);
    EXPECT_FLOAT_EQ(tuning->audio_react_strength, 0.5f);
    EXPECT_FLOAT_EQ(tuning->brightness, 1.5f);
    EXPECT_FLOAT_EQ(tuning->palette_mix, 1.0f);
    EXPECT_FLOAT_EQ(tuning->colors[1][0], 1.0f);
    EXPECT_FLOAT_EQ(tuning->colors[1][1], 0.0f);
    EXPECT_EQ(manager.overlay_values()[0].speed, 2.5);
    manager.refresh_overlays(&settings);
    EXPECT_FALSE(control->take_tuning().has_value());

    // Monitor 2's own colour: only its child is restarted.
    settings.set_monitor_setting(2, "static_color", "#ff0000");
    manager.refresh_overlays(&settings);
    const auto after = manager.child_ids();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_FALSE(process_exists(before[1]));
    EXPECT_EQ(manager.overlay_values()[1].accent_color, "#ff0000");
    manager.stop_overlays();
}

TEST(OverlayManagerChildren, ReportsOfChildrenAndFailedStartsAreCollectedOnce) {
    if (!posix_children()) GTEST_SKIP() << "needs POSIX processes";
    auto launches = std::make_shared<Launches>();
    launches->fail_on = 1;
    OverlayManager manager(sleeping_children(launches));
    manager.set_mode("no_such_effect");
    manager.start_overlays(std::vector<IndexedMonitor>{{0, M0}, {1, M1}});
    const auto sent = start_values_from_json(Json::parse(launches->arguments[0][1]));
    auto control = platform::ControlBlock::open(sent.control_block.value());
    ASSERT_TRUE(control);
    control->post_report("no effect or shader file of that name");
    const auto reports = manager.take_reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].rfind("Overlay could not start: /nonexistent/orbalune", 0), 0u) << reports[0];
    EXPECT_EQ(reports[1],
              "Effect \u201cno_such_effect\u201d could not start: no effect or shader file of that name");
    EXPECT_TRUE(manager.take_reports().empty());
    manager.stop_overlays();
}

// A child says when its effect shows as asked, which clears an earlier
// failure; a child that reported a failure shows a fallback and says nothing.
TEST(OverlayManagerChildren, GoodStartsAreToldOnceAndNeverAfterAReport) {
    if (!posix_children()) GTEST_SKIP() << "needs POSIX processes";
    auto launches = std::make_shared<Launches>();
    OverlayManager manager(sleeping_children(launches));
    manager.set_mode("broken_shader");
    manager.start_overlays(std::vector<IndexedMonitor>{{0, M0}, {1, M1}});
    auto block = [&](size_t i) {
        const auto sent = start_values_from_json(Json::parse(launches->arguments[i][1]));
        return platform::ControlBlock::open(sent.control_block.value());
    };
    auto failing = block(0), good = block(1);
    ASSERT_TRUE(failing && good);
    EXPECT_FALSE(manager.take_good_start());
    failing->post_report("line 5: syntax error");
    failing->post_started();  // the black it falls back to is no good start
    // A user effect is named by its title.
    const Json shaders = Json::parse(R"([{"name": "Broken Shader", "filename": "broken_shader.frag"}])");
    EXPECT_EQ(manager.take_reports(shaders),
              std::vector<std::string>{"Effect \u201cBroken Shader\u201d could not start: line 5: syntax error"});
    EXPECT_FALSE(manager.take_good_start());
    good->post_started();
    EXPECT_TRUE(manager.take_good_start());
    EXPECT_FALSE(manager.take_good_start());
    manager.stop_overlays();
}

TEST(OverlayManagerBlocks, CreatedWithTheManagerAndRemovedWithIt) {
    std::string audio, stats;
    {
        OverlayManager manager(sleeping_children(std::make_shared<Launches>()));
        ASSERT_NE(manager.audio_data(), nullptr);
        ASSERT_NE(manager.stats_data(), nullptr);
        audio = manager.audio_data()->name();
        stats = manager.stats_data()->name();
        EXPECT_NE(audio, stats);
        auto reader = platform::SharedBlock::open(audio);
        ASSERT_NE(reader, nullptr);
        manager.audio_data()->write(2, 0.25f);
        EXPECT_EQ(reader->read(2), 0.25f);
    }
    EXPECT_EQ(platform::SharedBlock::open(audio), nullptr);
    EXPECT_EQ(platform::SharedBlock::open(stats), nullptr);
}

}  // namespace
}  // namespace orbalune
