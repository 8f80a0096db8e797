#pragma once

#include <string>

#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_base.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// The how-to-play screen: nine pages of rules, stepped through by "Next" and "Pre".
class HotToPlayScript : public ScreenBase<MainMenuController> {
  public:
    static constexpr float kPageStep = 0.125f;

    // The parts the script works with.
    struct Parts {
        platform::SceneObject& back;
        platform::SceneObject& pages;
        platform::SceneObject& previous;
        platform::SceneObject& next;
    };

    // Lays out the screen in `screen` and attaches its script.
    static HotToPlayScript& Build(platform::SceneObject& screen, Context context);

    HotToPlayScript(Context context, Parts parts) : ScreenBase(context), parts_(parts) {}

    // Position of the page scroller, 0 (first page) to 1 (last page).
    float scrollPosition = 0;

    void OnClickOnButton(const std::string& eventName) override;
    // The back key has no rule of its own here.
    bool OnBackAction() override { return false; }
    int CurrentPage() const;

  private:
    static Parts buildParts(platform::SceneObject& screen);
    void showPage();

    Parts parts_;
};

}  // namespace ludo::app
