/*
 * Takes the player from the match to a menu screen through one routine: loading screen, table id
 * cleared, networked leave and reset, opponent's table stored, menu loaded. Leave reaches the
 * scene's live instance, and LoadMainMenu lets only the first request start the routine.
 */
#include "core/online_driver/table_leaver.h"

#include "app/controller/global_game_manager.h"
#include "app/screens/main_menu_controller.h"
#include "core/match/ai_manager.h"
#include "match_ui/in_game_ui_manager.h"
#include "online/socket_controller.h"
#include "platform/scene/scene_object.h"

namespace ludo::core {

TableLeaver* TableLeaver::instance = nullptr;

TableLeaver::TableLeaver(app::GlobalGameManager& game) : game_(game) {
    instance = this;
}

TableLeaver::~TableLeaver() {
    // A newer leaver may already have taken the slot; clearing it unconditionally would lose that
    // one.
    if (instance == this) instance = nullptr;
}

void TableLeaver::LoadMainMenu(app::MainMenuScreens screen) {
    if (isLeaving_) return;
    // Set before the routine starts, so a second request during the 2 s wait cannot start another.
    isLeaving_ = true;
    object().startRoutine(WaitAndLeaveTable(screen));
}

void TableLeaver::Leave(app::MainMenuScreens screen) {
    if (instance && !instance->object().destroyed()) instance->LoadMainMenu(screen);
}

platform::Routine TableLeaver::WaitAndLeaveTable(app::MainMenuScreens screen) {
    if (match_ui::InGameUiManager* screens = match_ui::InGameUiManager::instance) {
        screens->ShowScreen(app::InGameScreens::LoadingScreen);
    }
    game_.matchDetails.tableId.clear();
    if (app::isNetworked(game_.matchDetails.gameMode) && online::SocketController::instance) {
        online::SocketController::instance->LeaveTable();
        co_await platform::wait(kLeaveDelay);
        // Looked up again, as the client may have gone during the wait.
        if (online::SocketController::instance)
            online::SocketController::instance->ResetConnection();
    }
    if (AIManager::instance) AIManager::instance->WriteActionParametrs();
    co_await platform::nextFrame();
    game_.IsLoadLudo = true;
    // Loading the menu discards the match scene, and this routine with it.
    game_.LoadScene(app::GameScenes::MainMenu, [screen] {
        if (app::MainMenuController::instance)
            app::MainMenuController::instance->ShowScreen(screen);
    });
}

}  // namespace ludo::core
