#pragma once

#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// The how-to-play screen: nine pages of rules, stepped through by "Next" and "Pre".
class HotToPlayScript : public platform::Behaviour {
  public:
    static constexpr float kPageStep = 0.125f;

    // Lays out the screen in `screen` and attaches its script.
    static HotToPlayScript& Build(platform::SceneObject& screen);

    // Position of the page scroller, 0 (first page) to 1 (last page).
    float scrollPosition = 0;
    platform::SceneObject* pages = nullptr;

    void OnClickOnButton(const std::string& eventName);
    int CurrentPage() const;

  private:
    void showPage();
};

}  // namespace ludo::app
