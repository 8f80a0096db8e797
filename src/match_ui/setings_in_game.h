#pragma once

#include <string>

#include "app/screens/screen_base.h"
#include "match_ui/in_game_ui_manager.h"
#include "platform/scene/scene_object.h"

namespace ludo::match_ui {

// The small settings screen of the match: sound effects, background music, vibration
// and game chat, each stored at once, and a back button.
class SetingsInGame : public app::ScreenBase<InGameUiManager> {
  public:
    // The switch pictures the script shows the settings on.
    struct Parts {
        platform::SceneObject& sfxSwitch;
        platform::SceneObject& musicSwitch;
        platform::SceneObject& vibrationSwitch;
        platform::SceneObject& gameChatSwitch;
    };

    // Lays out the screen in `screen`, attaches its script and shows the current switches.
    static SetingsInGame& Build(platform::SceneObject& screen, Context context);

    SetingsInGame(Context context, Parts parts) : ScreenBase(context), parts_(parts) {}

    // "sfx", "music", "vibration", "gameChat", "back".
    void OnClickOnButton(const std::string& eventName) override;
    // The back key closes the screen.
    bool OnBackAction() override;
    void UpdateData();

  private:
    Parts parts_;
};

}  // namespace ludo::match_ui
