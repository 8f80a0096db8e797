/*
 * Assembles the socket side of a networked match and ties its parts together. The constructor
 * fills the hooks the caller left empty with defaults that act on the in-match UI, builds the
 * socket client from them, then hands that client to the board's connection and to the driver. The
 * driver is installed as the client's event handler before Start starts the client up.
 */
#include "core/online_driver/online_match_session.h"

#include "app/controller/global_game_manager.h"
#include "app/settings/deployment_settings.h"
#include "core/match/in_game_manager.h"
#include "core/online_driver/table_leaver.h"
#include "match_ui/in_game_ui_manager.h"
#include "online/socket_controller.h"
#include "online/socket_io_connection.h"
#include "platform/net/http/reachability.h"
#include "platform/scene/scene_object.h"

namespace ludo::core {

namespace {

using match_ui::InGameUiManager;

// A hook set by the caller is kept; the fallback only fills an empty one.
template <typename Hook, typename Default>
void orDefault(Hook& hook, Default fallback) {
    if (!hook) hook = std::move(fallback);
}

// The UI manager is looked up at each call, not when the hook is installed, so a hook may be set
// before the UI exists and does nothing without it.
void showScreen(app::InGameScreens screen) {
    if (InGameUiManager::instance) InGameUiManager::instance->ShowScreen(screen);
}

void closeScreen(app::InGameScreens screen) {
    if (InGameUiManager::instance) InGameUiManager::instance->DestroyOldScreen(screen);
}

// The in-match screens' side of the socket hooks, where the caller left them empty.
void fillFromInGameUi(online::SocketControllerHooks& hooks) {
    orDefault(hooks.showMessage,
              [](const std::string& text, const std::string& button, std::function<void()> action) {
                  // The hook passes the button text before the action; ShowMessage takes them the
                  // other way round.
                  if (InGameUiManager::instance)
                      InGameUiManager::instance->ShowMessage(text, std::move(action), button);
              });
    orDefault(
        hooks.showTwoButtonMessage,
        [](const std::string& text, const std::string& first, std::function<void()> firstAction,
           const std::string& second, std::function<void()> secondAction) {
            if (InGameUiManager::instance) {
                InGameUiManager::instance->ShowMessage(text, std::move(firstAction),
                                                       std::move(secondAction), first, second);
            }
        });
    orDefault(hooks.showLoadingScreen, [] { showScreen(app::InGameScreens::LoadingScreen); });
    orDefault(hooks.closeLoadingScreen, [] { closeScreen(app::InGameScreens::LoadingScreen); });
    orDefault(hooks.closeConnectionMessage, [] { closeScreen(app::InGameScreens::SocketMessage); });
    orDefault(hooks.timerClockLabel, []() -> platform::SceneObject* {
        return InGameManager::instance ? InGameManager::instance->parts().matchClockBox : nullptr;
    });
}

void fillFromInGameUi(OnlineMatchScreens& screens) {
    orDefault(screens.isSearchScreenOpen, [] {
        return InGameUiManager::instance &&
               InGameUiManager::instance->IsScreenActive(app::InGameScreens::SearchingScreen);
    });
    orDefault(screens.closeSearchScreen, [] { closeScreen(app::InGameScreens::SearchingScreen); });
}

}  // namespace

OnlineMatchSession& OnlineMatchSession::Start(platform::SceneObject& matchScene, Setup setup) {
    OnlineMatchSession& session =
        matchScene.addBehaviour<OnlineMatchSession>(matchScene, std::move(setup));
    session.socket().StartUp();
    return session;
}

OnlineMatchSession::OnlineMatchSession(platform::SceneObject& matchScene, Setup setup) {
    online::SocketConnectionFactory factory =
        setup.factory ? std::move(setup.factory)
                      : online::SocketIoConnection::Factory(setup.settings.caFile);
    online::SocketControllerHooks hooks = std::move(setup.screenHooks);
    fillFromInGameUi(hooks);
    fillFromInGameUi(setup.screens);
    // Must run before setup.screens is moved into the driver below, so the hook takes its own copy
    // of showChatMessage. The game is captured by reference, so the user id is the one current
    // when the message is shown.
    if (!hooks.showLocalMessage && setup.screens.showChatMessage) {
        // The user's own message is shown at once; the server's echo is ignored.
        hooks.showLocalMessage = [show = setup.screens.showChatMessage, &game = setup.game](
                                     const std::string& to, const std::string& title,
                                     const std::string& desc) {
            show(game.playerPersonalDetails.userId, to, title, desc);
        };
    }
    // The client comes first because the connection and the driver both keep a reference to it.
    socket_ = std::make_unique<online::SocketController>(
        setup.game, setup.settings, std::move(factory), setup.reachability, std::move(hooks));
    connection_ = std::make_unique<SocketMatchConnection>(*socket_);
    driver_ = std::make_unique<OnlineMatchDriver>(setup.game, *socket_, std::move(setup.screens),
                                                  matchScene);
    InstallHandlers();
}

OnlineMatchSession::~OnlineMatchSession() {
    // The driver is declared after the client and so is destroyed before it; without this the
    // client would hold a pointer to a dead driver in between.
    socket_->setMatchHandler(nullptr);
}

void OnlineMatchSession::InstallHandlers() {
    socket_->setMatchHandler(driver_.get());
    // Assigned outright rather than through orDefault, so it replaces a returnToLudoMenu that the
    // caller supplied.
    socket_->hooks().returnToLudoMenu = [] { TableLeaver::Leave(app::MainMenuScreens::LudoMenu); };
}

}  // namespace ludo::core
