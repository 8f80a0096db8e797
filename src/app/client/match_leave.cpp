/*
 * Stops the live match, if there is one, then has the controller replace its scene with the menu.
 * The requested screen is opened by the callback handed to LoadScene, not here.
 */
#include "app/client/match_leave.h"

#include "app/controller/global_game_manager.h"
#include "app/screens/main_menu_controller.h"
#include "core/match/in_game_manager.h"

namespace ludo::app::client {

void leaveLocalMatch(MainMenuScreens screen) {
    if (auto* match = core::InGameManager::instance) match->StopGame();
    GlobalGameManager* game = GlobalGameManager::instance;
    if (!game) return;
    // Set before LoadScene because the menu template is instantiated inside that call and may read
    // the flag.
    game->IsLoadLudo = true;
    game->LoadScene(GameScenes::MainMenu, [screen] {
        if (auto* menu = MainMenuController::instance) menu->ShowScreen(screen);
    });
}

}  // namespace ludo::app::client
