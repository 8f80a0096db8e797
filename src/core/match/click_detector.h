#pragma once

#include "platform/scene/behaviour.h"

namespace ludo::platform {
class Scene;
class SceneObject;
}  // namespace ludo::platform

namespace ludo::core {

// Turns a tap on a token into a press of that token while the in-game screens allow
// token taps.
class ClickDetector : public platform::Behaviour {
  public:
    // Installs the scene's handler of the token tag. The handler does nothing once the
    // board is gone (the next board installs its own), so the scene may outlive or
    // predecease the board.
    void Install(platform::Scene& scene);

  private:
    static void OnTokenTapped(platform::SceneObject& tapped);
};

}  // namespace ludo::core
