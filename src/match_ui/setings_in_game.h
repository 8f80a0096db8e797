#pragma once

#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::match_ui {

// The small settings screen of the match: sound effects, background music, vibration
// and game chat, each stored at once, and a back button.
class SetingsInGame : public platform::Behaviour {
  public:
    // Lays out the screen in `screen`, attaches its script and shows the current switches.
    static SetingsInGame& Build(platform::SceneObject& screen);

    platform::SceneObject* sfxSwitch = nullptr;
    platform::SceneObject* musicSwitch = nullptr;
    platform::SceneObject* vibrationSwitch = nullptr;
    platform::SceneObject* gameChatSwitch = nullptr;

    // "sfx", "music", "vibration", "gameChat", "back".
    void OnClickOnButton(const std::string& eventName);
    void UpdateData();
};

}  // namespace ludo::match_ui
