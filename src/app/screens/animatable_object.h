#pragma once

#include <optional>

#include "app/screens/animation_direction.h"
#include "platform/loop/main_loop.h"
#include "platform/loop/tween.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"

namespace ludo::app {

// A panel that slides or grows in when its screen opens and out when asked to. Its
// resting place and size are taken the first time it animates.
class AnimatableObject : public platform::Behaviour {
  public:
    static constexpr float ANIMATION_DISTANCE = 1000;
    static constexpr double kEntryDuration = 0.5;
    static constexpr double kExitDuration = 0.4;
    // The back easings' overshoot for the slides; growing and shrinking use the standard one.
    static constexpr float kSlideOvershoot = 0.8f;

    explicit AnimatableObject(AnimationDirection direction = AnimationDirection::BOTTOM)
        : animationDirection(direction) {}

    AnimationDirection animationDirection;
    platform::Ease IN_ANIMATION_TYPE = platform::Ease::InBack;    // the exit
    platform::Ease OUT_ANIMATION_TYPE = platform::Ease::OutBack;  // the entry

    void Animate(bool isShowStartAnimation);
    void ShowComeAnimation();
    void ShowOutAnimation();

  private:
    void rememberRest();
    // The resting place shifted by the animation distance in the panel's direction.
    platform::Vec2 awayFromRest() const;
    void slide(platform::Vec2 from, platform::Vec2 to, double duration, platform::Ease ease);
    void grow(platform::Vec2 from, platform::Vec2 to, double duration, platform::Ease ease);
    void stopRunning();

    std::optional<platform::Vec2> restPosition_;
    platform::Vec2 restScale_{1, 1};
    platform::RoutineId running_ = 0;
};

}  // namespace ludo::app
