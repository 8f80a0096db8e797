/*
 * Shapes progress with easing curves and plays a curve over time as a coroutine. A tween starts
 * its clock when it is first resumed, not when it is called, because a routine begins suspended.
 * Each pass works from the time elapsed since then, so a slow frame skips ahead instead of
 * lengthening the tween.
 */
#include "platform/loop/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/loop/main_loop.h"

namespace ludo::platform {

float ease(Ease kind, float t, float overshoot) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t == 0.0f || t == 1.0f) return t;
    switch (kind) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InBack:
            return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            // With u = -0.5 and the default overshoot this gives 1 - 0.338 + 0.425 = 1.088: past
            // the target, before settling back to 1.
            return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
        }
        case Ease::InOutSine:
            return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f;
    }
    return t;
}

Routine tween(double duration, Ease kind, std::function<void(float)> apply, TimeKind clock,
              float overshoot) {
    MainLoop& loop = MainLoop::current();
    auto now = [&loop, clock] { return clock == TimeKind::Scaled ? loop.time() : loop.realtime(); };
    const double start = now();
    while (duration > 0) {
        const double elapsed = now() - start;
        // The tolerance stops rounding from costing an extra frame at the very end.
        if (elapsed >= duration - 1e-9) break;
        apply(ease(kind, static_cast<float>(elapsed / duration), overshoot));
        co_await nextFrame();
    }
    // A zero or negative duration skips the loop and comes straight here.
    apply(1.0f);
}

}  // namespace ludo::platform
