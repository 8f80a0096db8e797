#pragma once

#include <string>

#include "app/screens/screen_base.h"
#include "match_ui/in_game_ui_manager.h"

namespace ludo::match_ui {

// The buttons and the back key both forms of the result screen share: "back", "home"
// and the back key leave the table for the menu's LudoMenu screen.
class ResultScreen : public app::ScreenBase<InGameUiManager> {
  public:
    using ScreenBase::ScreenBase;

    void OnClickOnButton(const std::string& eventName) override;
    bool OnBackAction() override;
};

}  // namespace ludo::match_ui
