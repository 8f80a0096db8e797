#pragma once

#include "platform/loop/life_token.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"

namespace ludo::app::client {

// Plays the user's own seat of an offline or local match as a person would, but with the
// computer opponent's choices: taps the dice when it may be thrown, then the token the
// computer would move. For demonstrations, soak runs and scripts.
class Autoplayer : public platform::Behaviour {
  public:
    static constexpr double kThinkSeconds = 0.4;

    explicit Autoplayer(platform::Scene& scene);

  private:
    void act();

    platform::Scene& scene_;
    platform::LifeToken life_;
};

}  // namespace ludo::app::client
