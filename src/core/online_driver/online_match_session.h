#pragma once

#include <memory>

#include "core/online_driver/online_match_driver.h"
#include "core/online_driver/online_match_screens.h"
#include "core/online_driver/socket_match_connection.h"
#include "online/socket_connection.h"
#include "online/socket_controller_hooks.h"
#include "platform/scene/behaviour.h"

namespace ludo::app {
class GlobalGameManager;
struct DeploymentSettings;
}  // namespace ludo::app

namespace ludo::online {
class SocketController;
}

namespace ludo::platform {
class Reachability;
class SceneObject;
}  // namespace ludo::platform

namespace ludo::core {

// The socket side of a networked match scene: the socket client, the driver that
// applies its events to the board, and the connection the board sends through. It lives
// on the match scene and ends with it. For ONLINE, PlAY_WITH_FRIENDS and TOURNAMENT the
// match scene template starts it before it builds the board, and hands `connection()`
// to the board's services.
class OnlineMatchSession : public platform::Behaviour {
  public:
    struct Setup {
        app::GlobalGameManager& game;
        const app::DeploymentSettings& settings;
        const platform::Reachability& reachability;
        // The in-match screens' part of the socket hooks: pop-ups, the loading and
        // connection-message screens, the Timer clock, the private-room screens. The
        // match's own events go to the driver.
        online::SocketControllerHooks screenHooks;
        OnlineMatchScreens screens;
        // Empty: Socket.IO connections posting to the current main loop.
        online::SocketConnectionFactory factory;
    };

    // Creates the session on `matchScene` and starts the socket client (it connects at
    // once; its events are handled from the first pump on, 0.2 s later).
    static OnlineMatchSession& Start(platform::SceneObject& matchScene, Setup setup);

    OnlineMatchSession(platform::SceneObject& matchScene, Setup setup);
    ~OnlineMatchSession() override;

    online::SocketController& socket() { return *socket_; }
    OnlineMatchDriver& driver() { return *driver_; }
    MatchConnection& connection() { return *connection_; }

  private:
    void InstallHandlers();

    std::unique_ptr<online::SocketController> socket_;
    std::unique_ptr<SocketMatchConnection> connection_;
    std::unique_ptr<OnlineMatchDriver> driver_;
};

}  // namespace ludo::core
