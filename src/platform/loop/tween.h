#pragma once

#include <functional>

#include "platform/loop/routine.h"

namespace ludo::platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack, InOutSine };

// The standard back overshoot.
inline constexpr float kBackOvershoot = 1.70158f;

// Maps progress t in [0, 1] to eased progress; 0 maps to 0 and 1 to 1 exactly.
float ease(Ease kind, float t, float overshoot = kBackOvershoot);

// Calls `apply` with the eased progress once per frame for `duration` seconds of
// scaled time (or real time), and a last time with exactly 1, so that whatever it
// drives ends exactly on its target.
Routine tween(double duration, Ease kind, std::function<void(float)> apply,
              TimeKind clock = TimeKind::Scaled, float overshoot = kBackOvershoot);

}  // namespace ludo::platform
