#include "app/screens/back_button_handller.h"

#include <string>

#include "app/controller/global_game_manager.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/message_script.h"
#include "app/screens/screen_back_action.h"
#include "platform/log/log.h"

namespace ludo::app {

namespace {
// The screen's own back action, when the screen is open and has one; true if it acted.
bool runScreenBackAction(const MainMenuController& menu, MainMenuScreens screenName) {
    platform::SceneObject* screen = menu.GetScreen(screenName);
    auto* action = screen ? screen->getBehaviour<ScreenBackAction>() : nullptr;
    return action && action->OnBackAction();
}

// Leaves `top` for `target`. A top screen above the first layer would stay over the
// target, so it is closed as well.
void backTo(MainMenuController& menu, MainMenuScreens top, MainMenuScreens target) {
    if (MainMenuController::GetScreenLayer(top) != MainMenuController::GetScreenLayer(target)) {
        menu.DestroyScreen(top);
    }
    menu.ShowScreen(target);
}
}  // namespace

BackButtonHandller::BackButtonHandller(platform::Scene& scene) : scene_(scene) {
    scene_.setBackHandler([this] { OnBackKey(); });
}

BackButtonHandller::~BackButtonHandller() {
    scene_.setBackHandler({});
}

void BackButtonHandller::OnBackKey() {
    const GlobalGameManager* controller = GlobalGameManager::instance;
    const bool inGame = controller ? controller->GetSceneName() == GameScenes::InGame
                                   : MainMenuController::instance == nullptr;
    if (inGame) {
        if (inGameBackKey) inGameBackKey();
        return;
    }
    if (MainMenuController::instance) onMenuBackKey(*MainMenuController::instance);
}

void BackButtonHandller::onMenuBackKey(MainMenuController& menu) {
    if (!menu.buttonLock().TakeTap()) return;
    const MainMenuScreens top = menu.GetDestroyableScreen();
    // A screen with a back action of its own answers first; the rules below are for
    // the screens without one, and for what happens when it has nothing to do.
    if (runScreenBackAction(menu, top)) return;
    switch (top) {
        case MainMenuScreens::MainMenu:
            menu.ShowMessage(
                "Are you sure you want to exit?",
                [] {
                    if (GlobalGameManager::instance && GlobalGameManager::instance->hooks().quit) {
                        GlobalGameManager::instance->hooks().quit();
                    }
                },
                {}, "Yes", "No");
            break;
        case MainMenuScreens::Message:
            if (platform::SceneObject* popUp = menu.GetScreen(MainMenuScreens::Message)) {
                if (auto* message = popUp->getBehaviour<MessageScript>())
                    message->ExecuteDefaultMethod();
            }
            break;
        case MainMenuScreens::Profile:
            menu.ShowScreen(MainMenuScreens::PlayerProfileMenu);
            break;
        case MainMenuScreens::Registration:
        case MainMenuScreens::Tournament:
            break;
        case MainMenuScreens::PlayerProfileMenu:
        case MainMenuScreens::PayoutManagement:
            menu.ShowScreen(MainMenuScreens::MainMenu);
            break;
        case MainMenuScreens::LeaderBoard:
        case MainMenuScreens::OfflineColorSelection:
        case MainMenuScreens::LudoMenu:
            backTo(menu, top, MainMenuScreens::MainMenu);
            break;
        case MainMenuScreens::KYC:
        case MainMenuScreens::TransactionHistory:
            backTo(menu, top, MainMenuScreens::PayoutManagement);
            break;
        case MainMenuScreens::AssetStore:
        case MainMenuScreens::BuddyScreen:
            backTo(menu, top, MainMenuScreens::LudoMenu);
            break;
        // Screens whose back key is theirs alone (LocalPlayerSelection, ColorSelection,
        // Settings) or has no rule.
        case MainMenuScreens::ColorSelection:
        case MainMenuScreens::Settings:
        case MainMenuScreens::Splash:
        case MainMenuScreens::LoadingScreen:
        case MainMenuScreens::FetchingData:
        case MainMenuScreens::Support:
        case MainMenuScreens::Wallet:
        case MainMenuScreens::HowToPlay:
        case MainMenuScreens::SpinWheel:
        case MainMenuScreens::RefferRecord:
        case MainMenuScreens::Notifications:
        case MainMenuScreens::History:
        case MainMenuScreens::Privacy:
        case MainMenuScreens::LocalPlayerSelection:
            log::info("cannot use backKey here ");
            break;
    }
}

}  // namespace ludo::app
