#pragma once

#include <deque>
#include <memory>
#include <string>

#include "app/controller/global_game_manager.h"
#include "app/records/dice_number.h"
#include "app/settings/deployment_settings.h"
#include "online/incoming_event_queue.h"
#include "online/incoming_payloads.h"
#include "online/socket_connection.h"
#include "online/socket_controller_hooks.h"
#include "online/socket_event_router.h"
#include "online/socket_request.h"
#include "platform/loop/main_loop.h"
#include "platform/net/http/reachability.h"

namespace ludo::online {

class MatchEventHandler;

// The single connection between a running networked match and its match server: two
// queues drained by 0.2 s pumps (the incoming one keeps chat and countdowns from holding
// up the match), the connection state, the table id, the reconnect
// procedure, the network watchdog and the pause after the app returns. Server events go
// where the route table (`socketRoutes()`) sends them: to this client's handlers below or
// to the match's `MatchEventHandler`.
class SocketController {
  public:
    static SocketController* instance;

    static constexpr double RESPONSE_READ_DELAY = 0.2;
    static constexpr double REQUEST_SEND_DELAY = 0.2;
    static constexpr double kWatchdogInterval = 2.0;

    SocketController(app::GlobalGameManager& game, const app::DeploymentSettings& settings,
                     SocketConnectionFactory factory, const platform::Reachability& reachability,
                     SocketControllerHooks hooks = {});
    ~SocketController();
    SocketController(const SocketController&) = delete;
    SocketController& operator=(const SocketController&) = delete;

    SocketControllerHooks& hooks() { return hooks_; }
    // The match's handler; events routed to the match before it is set have no effect.
    void setMatchHandler(MatchEventHandler* handler) { match_ = handler; }
    // Server events that no route names, since the client was made.
    std::size_t unroutedEvents() const { return router_.unrouted(); }

    // Start-up of the match scene's socket client: the resumed table id, state NULL,
    // Connect(), the network watchdog.
    void StartUp();

    void Connect();
    void ReConnect();
    void SendSocketRequest();
    void HandleSocketResponse();
    void StartReconnectProcedure();
    void ResetConnection();
    void ResetConnection_pending();
    SocketState GetSocketState() const { return socketState; }
    void SetSocketState(SocketState state) { socketState = state; }
    void SetTableId(const std::string& tableId);
    void OnResumeGame();

    void connect_send_userid_emit();
    void SendJoiningRequest();
    void RequestForMatchStatus();
    void LeaveTable();
    void SendDiceRequest(app::DiceNumber numberToGenerate, bool isautomove);
    void SendTokenMoveEvent(const std::string& tokenStatus, int tokenIndex, bool is_Automove);
    void SendMessage(const std::string& receiverId, const std::string& title,
                     const std::string& desc);
    void SendCreateRoomRequest();
    void GetRoomDetails(const std::string& roomId);
    void SendPrivateRoomJoiningRequst(const std::string& tableId);
    void getPendingMatches_send_emit();
    void getPendingMatches_send_emit_from_playwithfriend();

    // The address of the server for the match record's mode and the chosen game type.
    std::string serverUrl() const;

    // Handlers of the events the route table sends to the client itself.
    // A reconnected connection is running again with the first player data; the match
    // then gets the data.
    void onPlayerData(const PlayerData& data);
    void onReconnectAnswer(const ServerText& answer);
    void onSessionMessage(const ServerText& message);
    void onRoomDetails(const nlohmann::json& arguments);
    void onPendingMatches(const nlohmann::json& arguments);
    void onJoinRequest(const nlohmann::json& arguments);
    void onJoinApproved(const nlohmann::json& arguments);
    // The Timer game's clock label.
    void onTimerClock(const long long& secondsLeft);

    std::unique_ptr<SocketConnection> socketManager;
    IncomingEventQueue socketResponse;
    std::deque<SocketRequest> socketRequest;
    std::string TABLE_ID;
    SocketState socketState = SocketState::NULL_STATE;
    std::string socket_id;
    bool isPreocedureRunning = false;

  private:
    void bind(SocketConnection& connection, unsigned generation);
    void onServerEvent(const std::string& event, const nlohmann::json& arguments);
    void deliver(const SocketResponse& response);
    void queueDisconnect();
    void handleConnect();
    void queueJson(const std::string& event, const nlohmann::ordered_json& body);
    void queuePlain(const std::string& event, const std::string& body);
    void stopPumps();
    void closeConnection();
    platform::Routine reconnectProcedure();
    bool connectionOpen() const { return socketManager && socketManager->isOpen(); }
    const std::string& userId() const { return game_.playerPersonalDetails.userId; }

    app::GlobalGameManager& game_;
    const app::DeploymentSettings& settings_;
    SocketConnectionFactory factory_;
    const platform::Reachability& reachability_;
    SocketControllerHooks hooks_;
    MatchEventHandler* match_ = nullptr;
    SocketEventRouter router_;
    unsigned generation_ = 0;
    platform::TimerId sendPump_ = 0;
    platform::TimerId readPump_ = 0;
    platform::TimerId watchdog_ = 0;
    platform::LifeToken life_;
};

}  // namespace ludo::online
