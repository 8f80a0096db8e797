/*
 * Passes the match screens' requests on to one InGameManager, which they reach through the
 * installed MatchControl. Going to the menu stops the match first, while its scene is still
 * attached, and only then replaces the scene.
 */
#include "app/client/match_control_bridge.h"

#include "app/controller/global_game_manager.h"
#include "app/screens/main_menu_controller.h"
#include "core/match/player_script.h"

namespace ludo::app::client {

MatchControlBridge::MatchControlBridge(core::InGameManager& match) : match_(match) { Install(this); }

MatchControlBridge::~MatchControlBridge() {
    // A newer bridge may have installed itself before this one is destroyed, and that installation
    // must stay.
    if (current() == this) Install(nullptr);
}

void MatchControlBridge::LoadMainMenu(app::MainMenuScreens screen) {
    match_.StopGame();
    GlobalGameManager& game = match_.gameManager();
    game.IsLoadLudo = true;
    game.LoadScene(GameScenes::MainMenu, [screen] {
        if (auto* menu = MainMenuController::instance) menu->ShowScreen(screen);
    });
}

void MatchControlBridge::ShowWinnerScreen() { match_.ShowWinnerScreen(); }

void MatchControlBridge::StopGame() { match_.StopGame(); }

std::optional<match_ui::MatchControl::Seat> MatchControlBridge::GetPlayerObject(std::string_view userId) const {
    const core::PlayerScript* player = match_.GetPlayerObject(userId);
    if (!player) return std::nullopt;
    Seat seat;
    seat.userName = player->playerDetails.userName;
    // A player without a photo or picture still yields a seat, with `picture` left at its default.
    if (player->panel.photo && player->panel.photo->picture) {
        seat.picture = {player->panel.photo->picture->sprite, player->panel.photo->picture->bitmap};
    }
    return seat;
}

}  // namespace ludo::app::client
