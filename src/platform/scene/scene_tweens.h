#pragma once

#include "platform/loop/tween.h"
#include "platform/scene/scene_object.h"

namespace ludo::platform {

// Tweens of an object's local position, scale and rotation. Each ends exactly on its
// target, and ends early (leaving the object alone) if the object is destroyed.
Routine moveTo(SceneObject& object, Vec2 target, double duration, Ease ease = Ease::Linear);
Routine moveToWorld(SceneObject& object, Vec2 worldTarget, double duration,
                    Ease ease = Ease::Linear);
Routine scaleTo(SceneObject& object, Vec2 target, double duration, Ease ease = Ease::Linear);
Routine rotateTo(SceneObject& object, float degrees, double duration, Ease ease = Ease::Linear);

}  // namespace ludo::platform
