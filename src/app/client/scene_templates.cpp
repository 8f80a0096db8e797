#include "app/client/scene_templates.h"

#include <memory>

#include "account/registration_pages.h"
#include "app/client/autoplayer.h"
#include "app/client/match_control_bridge.h"
#include "app/controller/global_game_manager.h"
#include "app/menu/local_player_selection_script.h"
#include "app/menu/main_menu_startup.h"
#include "app/menu/main_menu_templates.h"
#include "app/screens/menu_screen_templates.h"
#include "core/match/match_board_template.h"
#include "core/match/service_match_sounds.h"
#include "match_ui/in_game_screen_templates.h"
#include "match_ui/in_game_ui_manager.h"
#include "platform/scene/template_registry.h"

namespace ludo::app::client {

namespace {

// The services one match scene works with; they live as long as the scene.
struct MatchSceneServices : platform::Behaviour {
    core::ServiceMatchSounds sounds;
    core::NullMatchAnalytics analytics;
    std::unique_ptr<MatchControlBridge> control;
};

core::MatchHooks matchHooks(match_ui::InGameUiManager& ui) {
    core::MatchHooks hooks;
    hooks.destroyGameHidePanelAfter = [&ui](double seconds) {
        ui.WaitAndDestroyGameHidePanel(static_cast<float>(seconds));
    };
    hooks.toggleLeaveRoomButton = [&ui](bool isShow) { ui.ToggleLeaveRoomButton(isShow); };
    hooks.showWinnerScreen = [&ui](const std::vector<std::string>&) { ui.ShowScreen(InGameScreens::WinnerScreen); };
    hooks.isWinnerScreenOpen = [&ui] { return ui.IsScreenActive(InGameScreens::WinnerScreen); };
    hooks.canClickOnToken = [&ui] { return ui.CanClickOnToken(); };
    hooks.showBoardDiceGlow = [&ui](bool isShow) { ui.ShowBoardDiceGlow(isShow); };
    hooks.openChat = [&ui] { ui.ShowScreen(InGameScreens::Chat); };
    hooks.openGift = [&ui](core::PlayerScript&) { ui.ShowScreen(InGameScreens::Gift); };
    return hooks;
}

void buildMatchScene(platform::SceneObject& matchScene, SceneContext& context) {
    GlobalGameManager& game = *GlobalGameManager::instance;
    auto& ui = matchScene.addBehaviour<match_ui::InGameUiManager>(matchScene);
    auto& services = matchScene.addBehaviour<MatchSceneServices>();
    core::MatchServices match;
    match.sounds = &services.sounds;
    match.analytics = &services.analytics;
    match.hooks = matchHooks(ui);
    core::InGameManager& manager = core::BuildMatchBoard(matchScene, context.scene, game, match);
    services.control = std::make_unique<MatchControlBridge>(manager);
    if (context.autoplay) matchScene.addBehaviour<Autoplayer>(context.scene);
}

}  // namespace

void registerSceneTemplates(SceneContext& context) {
    MenuScreenTemplates::Register();
    MainMenuTemplates::Register(context.settings);
    account::RegistrationPages::Register();
    LocalPlayerSelectionScript::Register();
    match_ui::InGameScreenTemplates::Register();
    platform::TemplateRegistry::instance().add(
        "InGameScene", [&context](platform::SceneObject& matchScene) { buildMatchScene(matchScene, context); });
}

void installMenuHooks(ControllerHooks& hooks) { MainMenuStartup::InstallHooks(hooks); }

}  // namespace ludo::app::client
