/*
 * Checks the easing curves as plain functions, then a `tween` awaited inside a routine, which
 * passes eased progress to a callback frame by frame.
 */
#include "platform/loop/tween.h"

#include <gtest/gtest.h>

#include "platform/loop/main_loop.h"

namespace ludo::platform {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease kind : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InBack,
                      Ease::OutBack, Ease::InOutSine}) {
        // Exact comparison on purpose: a tween has to land on its target without a rounding error.
        EXPECT_EQ(ease(kind, 0.0f), 0.0f);
        EXPECT_EQ(ease(kind, 1.0f), 1.0f);
    }
}

TEST(Ease, BackCurvesOvershoot) {
    float lowest = 0, highest = 0;
    for (int i = 1; i < 100; ++i) {
        lowest = std::min(lowest, ease(Ease::InBack, i / 100.0f));
        highest = std::max(highest, ease(Ease::OutBack, i / 100.0f));
    }
    EXPECT_LT(lowest, -0.05f);
    EXPECT_GT(highest, 1.05f);
    EXPECT_FLOAT_EQ(ease(Ease::Linear, 0.3f), 0.3f);
}

TEST(Tween, EndsExactlyOnItsTargetAfterItsDuration) {
    MainLoop loop;
    float x = 0;
    double endedAt = -1;
    // The captures live in the lambda object and not in the coroutine, so `move` has to stay alive
    // for as long as the routine runs.
    auto move = [&]() -> Routine {
        co_await tween(0.5, Ease::OutBack, [&](float t) { x = 100.0f * t; });
        endedAt = loop.time();
    };
    loop.start(move());
    loop.runFor(0.25);
    EXPECT_GT(x, 0.0f);
    // OutBack may pass its target before settling, so the bound leaves 20 % of room above 100.
    EXPECT_LT(x, 100.0f * 1.2f);
    loop.runFor(0.5);
    EXPECT_EQ(x, 100.0f);
    // The end may be noticed up to one frame of 1/60 s away from the exact time.
    EXPECT_NEAR(endedAt, 0.5, 1.0 / 60.0 + 1e-9);
}

}  // namespace
}  // namespace ludo::platform
