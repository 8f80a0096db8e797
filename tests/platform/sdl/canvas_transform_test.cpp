/*
 * Checks the mapping between a 1080 x 1920 canvas, centred on the origin with y up, and output
 * pixels counted from the top left with y down. A table of output sizes drives both parameterised
 * tests, one for the fit and one for the way back from pixels to world points. A separate test
 * covers an output without a usable size.
 */
#include "platform/sdl/canvas_transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ludo::platform::sdl {
namespace {

// An output size in pixels with the expected scale and the widths of the left and top bars. For
// 1920 x 1080 the height limits the scale to 1080 / 1920 = 0.5625; the canvas is then 607.5 wide,
// leaving 656.25 on each side.
struct LetterboxCase {
    int width;
    int height;
    float scale;
    float left;
    float top;
};

class CanvasTransformTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(CanvasTransformTest, FitsTheCanvasUniformlyAndCentresIt) {
    const LetterboxCase& c = GetParam();
    const CanvasTransform transform(c.width, c.height);
    EXPECT_FLOAT_EQ(transform.scale(), c.scale);
    EXPECT_NEAR(transform.left(), c.left, 1e-3);
    EXPECT_NEAR(transform.top(), c.top, 1e-3);
    // The canvas centre lands in the output's centre, its corners on the bars' edges.
    const Vec2 centre = transform.toPixels({0, 0});
    EXPECT_FLOAT_EQ(centre.x, static_cast<float>(c.width) / 2);
    EXPECT_FLOAT_EQ(centre.y, static_cast<float>(c.height) / 2);
    const Vec2 topLeft = transform.toPixels({-540, 960});
    EXPECT_NEAR(topLeft.x, c.left, 1e-3);
    EXPECT_NEAR(topLeft.y, c.top, 1e-3);
}

TEST_P(CanvasTransformTest, TapPositionsMapBackToTheWorldPointsDrawnThere) {
    const LetterboxCase& c = GetParam();
    const CanvasTransform transform(c.width, c.height);
    // The centre, two opposite corners and two inner points, one with a fractional coordinate.
    for (const Vec2 world :
         {Vec2{0, 0}, Vec2{-540, -960}, Vec2{540, 960}, Vec2{-300, 812.5f}, Vec2{123, -456}}) {
        const Vec2 back = transform.toWorld(transform.toPixels(world));
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
    }
    // A pixel in a letterbox bar is outside the canvas.
    if (c.left > 1) {
        // For 1920 x 1080 this is x = 328.125, which maps to (328.125 - 960) / 0.5625, about
        // -1123. Points in a bar are thus not clamped to the canvas edge.
        EXPECT_LT(transform.toWorld({c.left / 2, static_cast<float>(c.height) / 2}).x, -540);
    }
    if (c.top > 1) {
        // For 1080 x 2400 the pixel y = 120 maps to 1200 - 120 = 1080, above the canvas top.
        EXPECT_GT(transform.toWorld({static_cast<float>(c.width) / 2, c.top / 2}).y, 960);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, CanvasTransformTest,
    ::testing::Values(LetterboxCase{1080, 1920, 1, 0, 0},   // the canvas itself
                      LetterboxCase{540, 960, 0.5f, 0, 0},  // a phone-sized window
                      LetterboxCase{1000, 1000, 1000.0f / 1920, 500 - 1080 * (1000.0f / 1920) / 2,
                                    0},
                      LetterboxCase{1920, 1080, 0.5625f, 960 - 303.75f, 0},  // landscape: side bars
                      LetterboxCase{1080, 2400, 1, 0, 240},  // a tall phone: bars above and below
                      LetterboxCase{2160, 3840, 2, 0, 0}),   // high-DPI
    [](const auto& info) {
        // The size serves as the test name, and names must be unique, so no two cases may share a
        // size.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST(CanvasTransform, ADegenerateOutputStaysUsable) {
    // Fitting these sizes directly would give a scale of -5 / 1920. The scale has to stay above
    // zero because mapping back to the world undoes it, and a scale of 0 has no finite inverse.
    const CanvasTransform transform(0, -5);
    EXPECT_GT(transform.scale(), 0);
    const Vec2 world = transform.toWorld({0, 0});
    EXPECT_TRUE(std::isfinite(world.x));
    EXPECT_TRUE(std::isfinite(world.y));
}

}  // namespace
}  // namespace ludo::platform::sdl
