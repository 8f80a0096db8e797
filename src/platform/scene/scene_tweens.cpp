/*
 * Animates one property of a scene object by handing a setter lambda to a tween routine. The start
 * value is read when the function is called, not at the tween's first step, and `guarded` wraps
 * the setter so that it is skipped once the object is gone.
 */
#include "platform/scene/scene_tweens.h"

namespace ludo::platform {

namespace {
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

// Runs the tween only while the object lives. (The inner routine is a named local:
// g++ 12 mishandles class temporaries inside a co_await operand.)
Routine guarded(LifeWatch life, double duration, Ease ease, std::function<void(float)> apply) {
    std::function<void(float)> step = [life, apply](float t) {
        // The setters hold the object by reference, so this test has to come before each use of
        // it.
        if (life.alive()) apply(t);
    };
    Routine inner = tween(duration, ease, step);
    co_await inner;
}
}  // namespace

Routine moveTo(SceneObject& object, Vec2 target, double duration, Ease ease) {
    const Vec2 start = object.position;
    return guarded(object.life(), duration, ease,
                   [&object, start, target](float t) { object.position = lerp(start, target, t); });
}

Routine moveToWorld(SceneObject& object, Vec2 worldTarget, double duration, Ease ease) {
    const Vec2 start = object.worldPosition();
    return guarded(object.life(), duration, ease, [&object, start, worldTarget](float t) {
        object.setWorldPosition(lerp(start, worldTarget, t));
    });
}

Routine scaleTo(SceneObject& object, Vec2 target, double duration, Ease ease) {
    const Vec2 start = object.scale;
    return guarded(object.life(), duration, ease,
                   [&object, start, target](float t) { object.scale = lerp(start, target, t); });
}

Routine rotateTo(SceneObject& object, float degrees, double duration, Ease ease) {
    const float start = object.rotation;
    return guarded(object.life(), duration, ease, [&object, start, degrees](float t) {
        // Interpolates the plain number without wrapping: from 350 to 10 it turns back through
        // 180, not forward by 20.
        object.rotation = start + (degrees - start) * t;
    });
}

}  // namespace ludo::platform
