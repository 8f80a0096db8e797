#pragma once

#include "app/screens/main_menu_screens.h"
#include "platform/loop/routine.h"
#include "platform/scene/behaviour.h"

namespace ludo::app {
class GlobalGameManager;
}

namespace ludo::core {

// Leaving the match scene for a menu screen, in every game mode: the loading screen,
// in a networked match "leftFromTable" with 2 s for it to go out and then the reset of
// the connection, the computer opponent's table stored, and the menu loaded, which then
// opens the asked screen. It lives on the match scene; a match is left once.
class TableLeaver : public platform::Behaviour {
  public:
    static TableLeaver* instance;
    static constexpr double kLeaveDelay = 2.0;

    explicit TableLeaver(app::GlobalGameManager& game);
    ~TableLeaver() override;
    TableLeaver(const TableLeaver&) = delete;
    TableLeaver& operator=(const TableLeaver&) = delete;

    // Later calls, while or after the match is left, do nothing.
    void LoadMainMenu(app::MainMenuScreens screen);
    // The same through the live scene's leaver, when there is one (for the match
    // screens' control: `InGameManagerControl{TableLeaver::Leave}`).
    static void Leave(app::MainMenuScreens screen);
    bool isLeaving() const { return isLeaving_; }

  private:
    platform::Routine WaitAndLeaveTable(app::MainMenuScreens screen);

    app::GlobalGameManager& game_;
    bool isLeaving_ = false;
};

}  // namespace ludo::core
