/*
 * Tells the template registry how to build the menu, the screens and the match, and connects the
 * controller's hooks to the menu and the socket client. Registration happens once up front, while
 * buildMatchScene runs each time the "InGameScene" template is instantiated. It reads the match
 * details held by GlobalGameManager, gathers sounds, analytics, dice and screen hooks into one
 * MatchServices, adds an online session for networked modes, and hands the result to the board
 * builder.
 */
#include "app/client/scene_templates.h"

#include "account/registration_pages.h"
#include "account/settings_screen_templates.h"
#include "app/client/autoplayer.h"
#include "app/controller/global_game_manager.h"
#include "app/menu/local_player_selection_script.h"
#include "app/menu/main_menu_startup.h"
#include "app/menu/main_menu_templates.h"
#include "app/screens/menu_screen_templates.h"
#include "core/match/in_game_manager.h"
#include "core/match/match_board_template.h"
#include "core/match/service_match_sounds.h"
#include "core/online_driver/online_match_session.h"
#include "core/online_driver/table_leaver.h"
#include "match_ui/in_game_manager_control.h"
#include "match_ui/in_game_screen_templates.h"
#include "match_ui/in_game_ui_manager.h"
#include "match_ui/match_screen_hooks.h"
#include "online/rooms/room_screen_templates.h"
#include "online/rooms/searching_screen_manager.h"
#include "online/socket_controller.h"
#include "platform/scene/template_registry.h"

namespace ludo::app::client {

namespace {

// The services one match scene works with; they live as long as the scene.
struct MatchSceneServices : platform::Behaviour {
    core::ServiceMatchSounds sounds;
    core::NullMatchAnalytics analytics;
    match_ui::InGameManagerControl control{core::TableLeaver::Leave};

    MatchSceneServices() { match_ui::MatchControl::Install(&control); }
    // When one match scene replaces another, LoadScene builds the new one while the old is still
    // waiting to be freed at the end of the frame. The new control is then already installed, so
    // the old scene may remove only its own.
    ~MatchSceneServices() override {
        if (match_ui::MatchControl::current() == &control) match_ui::MatchControl::Install(nullptr);
    }
};

void buildMatchScene(platform::SceneObject& matchScene, SceneContext& context) {
    // The controller must exist, and its matchDetails must already describe the match, before this
    // scene is loaded: the game mode is read here to choose how the match is wired.
    GlobalGameManager& game = *GlobalGameManager::instance;
    matchScene.addBehaviour<match_ui::InGameUiManager>(matchScene);
    // Added before the board because `match` carries raw pointers to the sounds and analytics
    // inside this behaviour.
    auto& services = matchScene.addBehaviour<MatchSceneServices>();
    matchScene.addBehaviour<core::TableLeaver>(game);
    core::MatchServices match;
    match.sounds = &services.sounds;
    match.analytics = &services.analytics;
    match.random = context.random;
    match_ui::MatchScreenHooks::Fill(match.hooks);
    if (isNetworked(game.matchDetails.gameMode)) {
        // The session fills the socket client's screen hooks from the match's screens.
        core::OnlineMatchSession::Setup setup{game,
                                              context.settings,
                                              context.reachability,
                                              {},
                                              online::SearchingScreenManager::MatchScreens(),
                                              {}};
        // The session belongs to the match scene, so the connection that the board points to is
        // owned by the scene as well.
        match.connection =
            &core::OnlineMatchSession::Start(matchScene, std::move(setup)).connection();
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
    // The rooms' screens go first: the match screens register placeholders only for
    // screens nobody else has built.
    online::RoomScreenTemplates::Register();
    match_ui::InGameScreenTemplates::Register();
    // The builder keeps a reference to `context`, so the caller's object must stay alive for as
    // long as the template can be instantiated.
    platform::TemplateRegistry::instance().add(
        "InGameScene",
        [&context](platform::SceneObject& matchScene) { buildMatchScene(matchScene, context); });
}

void installMenuHooks(ControllerHooks& hooks) {
    MainMenuStartup::InstallHooks(hooks);
    hooks.socketClientExists = [] { return online::SocketController::instance != nullptr; };
    // The match UI is looked up at each call, so the hook can be installed before any match
    // exists; with no match UI it blocks nothing.
    hooks.inMatchBlocksResume = [] {
        auto* ui = match_ui::InGameUiManager::instance;
        return ui && (ui->IsScreenActive(InGameScreens::WinnerScreen) ||
                      ui->IsScreenActive(InGameScreens::PlayWithFriends));
    };
    hooks.resumeSocket = [] {
        if (auto* socket = online::SocketController::instance) socket->OnResumeGame();
    };
}

}  // namespace ludo::app::client
