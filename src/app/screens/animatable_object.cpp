/*
 * Moves or scales a panel between its rest state and an away state, or just switches it on and off
 * for HIDE. Entry and exit both record the rest state, then stop the routine in progress, then
 * start a new one whose id is kept in running_. The order matters, since awayFromRest reads the
 * recorded rest and two live tweens would write the same position or scale.
 */
#include "app/screens/animatable_object.h"

#include "platform/scene/scene_object.h"

namespace ludo::app {

namespace {
platform::Vec2 lerp(platform::Vec2 a, platform::Vec2 b, float t) {
    // Not clamped, because back easings leave the range 0 to 1: from -1000 to 0, t = 1.1 gives
    // 100, past the target.
    return a + (b - a) * t;
}
}  // namespace

void AnimatableObject::Animate(bool isShowStartAnimation) {
    if (isShowStartAnimation) {
        ShowComeAnimation();
    } else {
        ShowOutAnimation();
    }
}

void AnimatableObject::rememberRest() {
    // Only the first call records; a later one may come mid-slide or after an exit, when the
    // current position is not the rest.
    if (restPosition_) return;
    restPosition_ = object().position;
    restScale_ = object().scale;
}

platform::Vec2 AnimatableObject::awayFromRest() const {
    // Needs rememberRest to have run. From a rest of (40, 200), LEFT gives (-960, 200).
    const platform::Vec2 rest = *restPosition_;
    switch (animationDirection) {
        case AnimationDirection::LEFT:
            return {rest.x - ANIMATION_DISTANCE, rest.y};
        case AnimationDirection::RIGHT:
            return {rest.x + ANIMATION_DISTANCE, rest.y};
        case AnimationDirection::TOP:
            return {rest.x, rest.y + ANIMATION_DISTANCE};
        case AnimationDirection::BOTTOM:
            return {rest.x, rest.y - ANIMATION_DISTANCE};
        case AnimationDirection::HIDE:
        case AnimationDirection::SCALE:
            break;
    }
    return rest;
}

void AnimatableObject::ShowComeAnimation() {
    rememberRest();
    stopRunning();
    switch (animationDirection) {
        case AnimationDirection::HIDE:
            object().setActive(true);
            break;
        case AnimationDirection::SCALE:
            grow({0, 0}, restScale_, kEntryDuration, OUT_ANIMATION_TYPE);
            break;
        default:
            slide(awayFromRest(), *restPosition_, kEntryDuration, OUT_ANIMATION_TYPE);
            break;
    }
}

void AnimatableObject::ShowOutAnimation() {
    rememberRest();
    stopRunning();
    switch (animationDirection) {
        case AnimationDirection::HIDE:
            object().setActive(false);
            break;
        case AnimationDirection::SCALE:
            grow(object().scale, {0, 0}, kExitDuration, IN_ANIMATION_TYPE);
            break;
        default:
            // Starts where the panel is now, so an exit that interrupts the entry does not jump.
            slide(object().position, awayFromRest(), kExitDuration, IN_ANIMATION_TYPE);
            break;
    }
}

void AnimatableObject::slide(platform::Vec2 from, platform::Vec2 to, double duration,
                             platform::Ease ease) {
    platform::SceneObject& panel = object();
    // Placed at the start right away, so the panel does not wait at its old position for the
    // tween's first step.
    panel.position = from;
    running_ = panel.startRoutine(platform::tween(
        duration, ease, [&panel, from, to](float t) { panel.position = lerp(from, to, t); },
        platform::TimeKind::Scaled, kSlideOvershoot));
}

void AnimatableObject::grow(platform::Vec2 from, platform::Vec2 to, double duration,
                            platform::Ease ease) {
    platform::SceneObject& panel = object();
    panel.scale = from;
    running_ = panel.startRoutine(platform::tween(
        duration, ease, [&panel, from, to](float t) { panel.scale = lerp(from, to, t); }));
}

void AnimatableObject::stopRunning() {
    if (running_ != 0) platform::MainLoop::current().stop(running_);
    running_ = 0;
}

}  // namespace ludo::app
