#include "app/client/scene_templates.h"

#include "account/registration_pages.h"
#include "account/settings_screen_templates.h"
#include "app/client/autoplayer.h"
#include "app/client/match_leave.h"
#include "app/controller/global_game_manager.h"
#include "app/menu/local_player_selection_script.h"
#include "app/menu/main_menu_startup.h"
#include "app/menu/main_menu_templates.h"
#include "app/screens/menu_screen_templates.h"
#include "core/match/in_game_manager.h"
#include "core/match/match_board_template.h"
#include "core/match/service_match_sounds.h"
#include "core/online_driver/online_match_session.h"
#include "match_ui/in_game_manager_control.h"
#include "match_ui/in_game_screen_templates.h"
#include "match_ui/in_game_ui_manager.h"
#include "match_ui/match_screen_hooks.h"
#include "platform/scene/template_registry.h"

namespace ludo::app::client {

namespace {

// The services one match scene works with; they live as long as the scene.
struct MatchSceneServices : platform::Behaviour {
    core::ServiceMatchSounds sounds;
    core::NullMatchAnalytics analytics;
    match_ui::InGameManagerControl control{leaveLocalMatch};

    MatchSceneServices() { match_ui::MatchControl::Install(&control); }
    ~MatchSceneServices() override {
        if (match_ui::MatchControl::current() == &control) match_ui::MatchControl::Install(nullptr);
    }
};

bool isNetworked(GameMode mode) {
    return mode == GameMode::ONLINE || mode == GameMode::PlAY_WITH_FRIENDS || mode == GameMode::TOURNAMENT;
}

// The in-match screens' side of the socket client: pop-ups, the loading and connection
// screens, the way back to the menu and the Timer game's clock.
online::SocketControllerHooks socketScreenHooks(match_ui::InGameUiManager& ui) {
    using match_ui::InGameUiManager;
    online::SocketControllerHooks hooks;
    hooks.closeConnectionMessage = [&ui] { ui.DestroyOldScreen(InGameScreens::SocketMessage); };
    hooks.showLoadingScreen = [&ui] { ui.ShowScreen(InGameScreens::LoadingScreen); };
    hooks.closeLoadingScreen = [&ui] { ui.DestroyOldScreen(InGameScreens::LoadingScreen); };
    hooks.showMessage = [&ui](const std::string& text, const std::string& button, std::function<void()> action) {
        ui.ShowMessage(text, std::move(action), button);
    };
    hooks.showTwoButtonMessage = [&ui](const std::string& text, const std::string& first,
                                       std::function<void()> firstAction, const std::string& second,
                                       std::function<void()> secondAction) {
        ui.ShowMessage(text, std::move(firstAction), std::move(secondAction), first, second);
    };
    hooks.returnToLudoMenu = [] {
        if (auto* match = match_ui::MatchControl::current()) match->LoadMainMenu(MainMenuScreens::LudoMenu);
    };
    hooks.timerClockLabel = []() -> platform::SceneObject* {
        auto* match = core::InGameManager::instance;
        return match ? match->parts().matchClockBox : nullptr;
    };
    return hooks;
}

void buildMatchScene(platform::SceneObject& matchScene, SceneContext& context) {
    GlobalGameManager& game = *GlobalGameManager::instance;
    auto& ui = matchScene.addBehaviour<match_ui::InGameUiManager>(matchScene);
    auto& services = matchScene.addBehaviour<MatchSceneServices>();
    core::MatchServices match;
    match.sounds = &services.sounds;
    match.analytics = &services.analytics;
    match.random = context.random;
    match_ui::MatchScreenHooks::Fill(match.hooks);
    if (isNetworked(game.matchDetails.gameMode)) {
        core::OnlineMatchSession::Setup setup{game, context.settings, context.reachability, socketScreenHooks(ui), {}, {}};
        match.connection = &core::OnlineMatchSession::Start(matchScene, std::move(setup)).connection();
    }
    core::BuildMatchBoard(matchScene, context.scene, game, match);
    if (context.autoplay) matchScene.addBehaviour<Autoplayer>(context.scene);
}

}  // namespace

void registerSceneTemplates(SceneContext& context) {
    MenuScreenTemplates::Register();
    MainMenuTemplates::Register(context.settings);
    account::RegistrationPages::Register();
    account::SettingsScreenTemplates::Register(context.settings.clientVersion);
    LocalPlayerSelectionScript::Register();
    match_ui::InGameScreenTemplates::Register();
    platform::TemplateRegistry::instance().add(
        "InGameScene", [&context](platform::SceneObject& matchScene) { buildMatchScene(matchScene, context); });
}

void installMenuHooks(ControllerHooks& hooks) { MainMenuStartup::InstallHooks(hooks); }

}  // namespace ludo::app::client
