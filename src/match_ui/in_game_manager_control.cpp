/*
 * Passes the match screens' requests on to the live match controller. InGameManager::instance is
 * read anew on each call, so without a match the calls do nothing or return none. Leaving the
 * table uses the operation given to the constructor instead.
 */
#include "match_ui/in_game_manager_control.h"

#include "core/match/in_game_manager.h"
#include "core/match/player_script.h"
#include "platform/scene/scene_object.h"

namespace ludo::match_ui {

using core::InGameManager;

void InGameManagerControl::LoadMainMenu(app::MainMenuScreens screen) {
    if (leaveTable_) leaveTable_(screen);
}

void InGameManagerControl::ShowWinnerScreen() {
    if (InGameManager::instance) InGameManager::instance->ShowWinnerScreen();
}

void InGameManagerControl::StopGame() {
    if (InGameManager::instance) InGameManager::instance->StopGame();
}

std::optional<MatchControl::Seat> InGameManagerControl::GetPlayerObject(
    std::string_view userId) const {
    const core::PlayerScript* seat =
        InGameManager::instance ? InGameManager::instance->GetPlayerObject(userId) : nullptr;
    if (!seat) return std::nullopt;
    Seat view{seat->playerDetails.userName, {}};
    // A seat without a photo or picture still returns its name.
    if (seat->panel.photo && seat->panel.photo->picture) {
        view.picture = {seat->panel.photo->picture->sprite, seat->panel.photo->picture->bitmap};
    }
    return view;
}

}  // namespace ludo::match_ui
