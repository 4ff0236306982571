#include <gtest/gtest.h>

#include "effects/shader_uniforms.h"

namespace orbalune {
namespace {

const Rgb01 BLACK{0, 0, 0};

Rgb01 rgb(int r, int g, int b) {
    return {static_cast<float>(r / 255.0), static_cast<float>(g / 255.0),
            static_cast<float>(b / 255.0)};
}

void expect_colour(const Rgb01& actual, const Rgb01& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "channel " << i;
}

TEST(OverlayPalette, NoRecordMeansBlackColoursAndNeutralGrading) {
    for (const std::optional<Json>& record :
         {std::optional<Json>{}, std::optional<Json>{Json("text")}, std::optional<Json>{Json(3)}}) {
        const PaletteValues p = read_palette(record);
        EXPECT_EQ(p.mix, 0.0f);
        for (const auto& c : p.colors) expect_colour(c, BLACK);
        EXPECT_EQ(p.saturation, 1.0f);
        EXPECT_EQ(p.hue_shift, 0.0f);
        EXPECT_EQ(p.brightness, 1.0f);
    }
}

TEST(OverlayPalette, MissingKeysTakeTheDefaultColours) {
    const PaletteValues p = read_palette(Json::object());
    EXPECT_EQ(p.mix, 0.0f);
    expect_colour(p.colors[0], rgb(0x1a, 0x1a, 0x2e));
    expect_colour(p.colors[1], rgb(0x63, 0x66, 0xf1));
    expect_colour(p.colors[2], rgb(0x22, 0xd3, 0xee));
    expect_colour(p.colors[3], rgb(0xf4, 0x72, 0xb6));
}

TEST(OverlayPalette, FullRecordIsReadAsGiven) {
    const PaletteValues p = read_palette(Json{{"mix", 0.75},         {"color1", "#ff0000"},
                                              {"color2", "#00ff00"}, {"color3", "#0000ff"},
                                              {"color4", "#ffffff"}, {"saturation", 1.4},
                                              {"hue_shift", 0.2},    {"brightness", "0.9"}});
    EXPECT_FLOAT_EQ(p.mix, 0.75f);
    expect_colour(p.colors[0], rgb(255, 0, 0));
    expect_colour(p.colors[3], rgb(255, 255, 255));
    EXPECT_FLOAT_EQ(p.saturation, 1.4f);
    EXPECT_FLOAT_EQ(p.hue_shift, 0.2f);
    EXPECT_FLOAT_EQ(p.brightness, 0.9f);  // numeric text is a number
}

TEST(OverlayPalette, BadColourStopsTheFirstGroupOnly) {
    const PaletteValues p = read_palette(Json{{"mix", 0.5},
                                              {"color1", "#ff0000"},
                                              {"color2", "not a colour"},
                                              {"color3", "#0000ff"},
                                              {"saturation", 2.0}});
    EXPECT_EQ(p.mix, 0.0f);
    expect_colour(p.colors[0], rgb(255, 0, 0));  // read before the failure
    expect_colour(p.colors[1], BLACK);
    expect_colour(p.colors[2], BLACK);
    expect_colour(p.colors[3], BLACK);
    EXPECT_FLOAT_EQ(p.saturation, 2.0f);  // grading still applied
}

TEST(OverlayPalette, BadMixLeavesEveryColourBlack) {
    const PaletteValues p = read_palette(Json{{"mix", "lots"}, {"color1", "#ff0000"}});
    EXPECT_EQ(p.mix, 0.0f);
    for (const auto& c : p.colors) expect_colour(c, BLACK);
}

TEST(OverlayPalette, OneBadGradingValueResetsAllThree) {
    const PaletteValues p = read_palette(
        Json{{"mix", 1.0}, {"saturation", 0.3}, {"hue_shift", "left"}, {"brightness", 1.8}});
    EXPECT_FLOAT_EQ(p.mix, 1.0f);
    EXPECT_EQ(p.saturation, 1.0f);
    EXPECT_EQ(p.hue_shift, 0.0f);
    EXPECT_EQ(p.brightness, 1.0f);
}

TEST(OverlayRenderSize, ScaleIsClampedAndSizesTruncated) {
    struct Case {
        double scale;
        int w, h;
    };
    for (const Case c : {Case{0.1, 480, 270}, Case{0.25, 480, 270}, Case{0.5, 960, 540},
                         Case{0.333, 639, 359}, Case{0.9995, 1920, 1080}, Case{1.0, 1920, 1080},
                         Case{3.0, 1920, 1080}}) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(render_size(1920, 1080, c.scale), (RenderSize{c.w, c.h}));
    }
    EXPECT_EQ(render_size(2, 3, 0.25), (RenderSize{1, 1}));  // never below 1
    EXPECT_DOUBLE_EQ(clamp_render_scale(0.1), 0.25);
    EXPECT_DOUBLE_EQ(clamp_render_scale(7.0), 1.0);
}

TEST(OverlayAudioPulses, TempoBoost) {
    EXPECT_DOUBLE_EQ(tempo_boost({1, 1, 1, 1}, 2.0), 2.5);  // min(2.5, 3.8)
    EXPECT_DOUBLE_EQ(tempo_boost({0.5f, 0, 0, 0.5f}, 1.0), 0.95);
    EXPECT_LE(tempo_boost({1, 0.9f, 0.6f, 1}, 0.001), 0.0019 + 1e-12);
    EXPECT_DOUBLE_EQ(tempo_boost({1, 1, 1, 1}, 0.0), 0.0);
}

TEST(OverlayAudioPulses, PulsesAreClamped) {
    const PostPulses loud = post_pulses({1, 0.9f, 0.6f, 1}, 2.0, 1.0);
    EXPECT_FLOAT_EQ(loud.zoom, 0.22f);   // 0.42 clamped
    EXPECT_FLOAT_EQ(loud.warp, 1.0f);    // 1.56 clamped
    EXPECT_FLOAT_EQ(loud.chroma, 1.0f);  // 1.2 clamped
    EXPECT_FLOAT_EQ(loud.shake_x, static_cast<float>(std::sin(37.0) * 0.02));  // 0.024 clamped
    EXPECT_FLOAT_EQ(loud.shake_y, static_cast<float>(std::cos(29.0) * 0.02));
    EXPECT_FLOAT_EQ(loud.time, 1.0f);

    const PostPulses soft = post_pulses({0.5f, 0.2f, 0.1f, 0.4f}, 1.0, 0.5);
    EXPECT_FLOAT_EQ(soft.zoom, 0.5f * 0.16f + 0.4f * 0.05f);
    EXPECT_FLOAT_EQ(soft.warp, 0.2f * 0.6f + 0.1f * 0.4f);
    EXPECT_FLOAT_EQ(soft.chroma, 0.1f);
    EXPECT_NEAR(soft.shake_x, std::sin(0.5 * 37.0) * 0.006, 1e-7);

    const PostPulses silent = post_pulses({}, 1.0, 3.0);
    EXPECT_EQ(silent.zoom, 0.0f);
    EXPECT_EQ(silent.warp, 0.0f);
    EXPECT_EQ(silent.chroma, 0.0f);
    EXPECT_EQ(silent.shake_x, 0.0f);
}

}  // namespace
}  // namespace orbalune
