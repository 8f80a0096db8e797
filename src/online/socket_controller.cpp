/*
 * Runs the client side of a networked match over one replaceable socket connection. Game requests
 * wait in a queue that a timer empties one at a time; server events pass through the router and
 * are either handled on arrival or queued for a second timer. The connection state decides what a
 * fresh connection leads to: a seat request, a match status request or just closing the connection
 * message. A lost connection starts a coroutine that makes new connections until one opens or it
 * gives up. StartUp sets a resumed table id before connecting, because the status request carries
 * that id.
 */
#include "online/socket_controller.h"

#include <optional>

#include "app/records/gametype.h"
#include "online/match_event_handler.h"
#include "online/outgoing_requests.h"
#include "platform/log/log.h"

namespace ludo::online {

SocketController* SocketController::instance = nullptr;

namespace {
// With one check per second, the reconnect procedure gives up after about 30 seconds.
constexpr int kGiveUpChecks = 30;
constexpr int kRecreateEvery = 3;
constexpr double kCheckInterval = 1.0;
constexpr double kResumeLoadingRunning = 5.0;
constexpr double kResumeLoadingOther = 3.0;
constexpr double kClockBlink = 0.1;

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

void pass(const std::function<void(const nlohmann::json&)>& hook, const nlohmann::json& arguments) {
    if (hook) hook(arguments);
}
}  // namespace

// The game manager, settings and reachability are held by reference and must outlive the
// controller; the factory and hooks are moved in.
SocketController::SocketController(app::GlobalGameManager& game,
                                   const app::DeploymentSettings& settings,
                                   SocketConnectionFactory factory,
                                   const platform::Reachability& reachability,
                                   SocketControllerHooks hooks)
    : game_(game),
      settings_(settings),
      factory_(std::move(factory)),
      reachability_(reachability),
      hooks_(std::move(hooks)) {
    instance = this;
}

SocketController::~SocketController() {
    // Ending the life first makes the handlers set in bind() drop whatever the close below still
    // reports.
    life_.end();
    if (socketManager) socketManager->close();
    // Cleared only while it still points here, so a controller made later keeps its registration.
    if (instance == this) instance = nullptr;
}

// Tournament mode wins over the chosen game type: a tournament of Moves36 still goes to the
// tournament server. Types without a branch use the classic server.
std::string SocketController::serverUrl() const {
    const app::ServerSetting* server = &settings_.matchClassic;
    if (game_.matchDetails.gameMode == app::GameMode::TOURNAMENT) {
        server = &settings_.tournament;
    } else if (game_._gametype_play == app::Gametype::Moves36) {
        server = &settings_.matchMoves36;
    } else if (game_._gametype_play == app::Gametype::LudoEkGoti) {
        server = &settings_.matchLudoEkGoti;
    }
    return server->baseUrl() + "/socket.io/";
}

void SocketController::StartUp() {
    if (app::GlobalGameManager::isPreviousMatchTableFound) SetTableId(game_.matchDetails.tableId);
    socketState = SocketState::NULL_STATE;
    Connect();
    watchdog_ = platform::MainLoop::current().every(
        kWatchdogInterval,
        [this] {
            // Only a running match is watched. Once the queued disconnect is handled the state is
            // ReConnecting, so later ticks leave the procedure alone.
            if (socketState == SocketState::Game_Running && !reachability_.isInternetAvailable()) {
                closeConnection();
                // A connection we close ourselves reports no disconnect: queue it, so that
                // the reconnect procedure starts as it would on a lost connection.
                queueDisconnect();
            }
        },
        life_.watch());
}

void SocketController::Connect() {
    socketState = SocketState::Connecting;
    auto& loop = platform::MainLoop::current();
    // A pump that is still pending is kept, so calling Connect again does not double the send or
    // read rate. After stopPumps() both are started afresh.
    if (!loop.isPending(sendPump_)) {
        sendPump_ = loop.every(
            REQUEST_SEND_DELAY, [this] { SendSocketRequest(); }, life_.watch());
    }
    if (!loop.isPending(readPump_)) {
        readPump_ = loop.every(
            RESPONSE_READ_DELAY, [this] { HandleSocketResponse(); }, life_.watch());
    }
    ReConnect();
}

void SocketController::ReConnect() {
    // The old connection is held here so that it outlives the switch. The address is worked out
    // again for each new connection, so a changed mode or game type takes effect.
    std::unique_ptr<SocketConnection> previous = std::move(socketManager);
    socketManager = factory_(serverUrl(), SocketConnectionOptions{});
    if (!socketManager) {
        log::error("No socket connection could be made for = " + serverUrl());
        return;
    }
    // Raising the generation makes the old connection's handlers stale. Handlers are bound before
    // open(), so no early callback is missed.
    bind(*socketManager, ++generation_);
    // The abandoned connection is closed only now that the new one is bound; its late
    // callbacks are dropped by the generation check.
    if (previous) previous->close();
    socketManager->open();
}

void SocketController::bind(SocketConnection& connection, unsigned generation) {
    const platform::LifeWatch life = life_.watch();
    // The life is tested first because generation_ belongs to the controller and must not be read
    // once that is gone. Example: a handler bound as generation 4 does nothing after ReConnect has
    // moved the counter to 5.
    auto current = [this, life, generation] { return life.alive() && generation == generation_; };
    SocketConnection::Handlers handlers;
    handlers.onConnect = [this, current] {
        if (!current()) return;
        // The id must be stored before the emit below, which sends it. That emit goes out
        // immediately, while handleConnect waits for its turn in the queue.
        socket_id = socketManager->socketId();
        socketResponse.push(
            {SocketEvetns::CONNECT, [](SocketEventReceivers& to) { to.socket.handleConnect(); }});
        connect_send_userid_emit();
    };
    handlers.onDisconnect = [this, current](const std::string& reason) {
        if (!current()) return;
        log::info("Socket disconnected = " + reason);
        queueDisconnect();
    };
    handlers.onError = [](const std::string&) {};
    handlers.onEvent = [this, current](const std::string& event, const nlohmann::json& arguments) {
        if (current()) onServerEvent(event, arguments);
    };
    connection.setHandlers(std::move(handlers));
}

void SocketController::queueDisconnect() {
    socketResponse.push({SocketEvetns::DISCONNECT,
                         [](SocketEventReceivers& to) { to.socket.StartReconnectProcedure(); }});
}

void SocketController::onServerEvent(const std::string& event, const nlohmann::json& arguments) {
    std::optional<SocketEventRouter::Routed> routed = router_.route(event, arguments);
    if (!routed) return;
    switch (routed->delivery) {
        case Delivery::Queued:
            socketResponse.push(std::move(routed->response));
            break;
        case Delivery::AtOnce:
            // Skips the queue, so this event can overtake ones that arrived earlier and are still
            // waiting.
            deliver(routed->response);
            break;
    }
}

void SocketController::deliver(const SocketResponse& response) {
    if (!response.handle) return;
    // The match handler is looked up at delivery, not arrival, so an event queued before
    // setMatchHandler() still reaches the match if its turn comes afterwards.
    SocketEventReceivers receivers{*this, match_};
    response.handle(receivers);
}

// Sends at most one request per tick, so five queued requests take about a second. The request
// leaves the queue before the connection is checked, so with no connection object it is dropped,
// not retried.
void SocketController::SendSocketRequest() {
    if (socketRequest.empty()) return;
    SocketRequest request = std::move(socketRequest.front());
    socketRequest.pop_front();
    if (!socketManager) return;
    // Tests whether a plain body was set, not what it contains. The text is sent as a JSON string.
    if (request.plainDataToBeSend) {
        socketManager->emit(request.emitEvent, nlohmann::ordered_json(*request.plainDataToBeSend));
    } else if (request.jsonDataToBeSend) {
        // The user id and current socket id go out ahead of each JSON request; plain requests go
        // without them.
        connect_send_userid_emit();
        socketManager->emit(request.emitEvent, *request.jsonDataToBeSend);
    }
}

void SocketController::HandleSocketResponse() {
    // One event per tick. Queued handlers therefore run from the timer, not inside the
    // connection's own callback, which lets them replace the connection.
    if (std::optional<SocketResponse> next = socketResponse.pop()) deliver(*next);
}

void SocketController::onPlayerData(const PlayerData& data) {
    // Without a match controller the data is dropped and the state stays ReConnecting, so the next
    // player data can still complete the reconnect.
    if (!match_ || !match_->matchControllerExists()) return;
    if (socketState == SocketState::ReConnecting) {
        socketState = SocketState::Game_Running;
        call(hooks_.closeConnectionMessage);
    }
    match_->OnPlayerDataFound(data);
}

void SocketController::onReconnectAnswer(const ServerText& answer) {
    // Success needs no action here: the state returns to Game_Running in onPlayerData. Any other
    // text counts as a lost match.
    if (answer.text.find("Reconnect Success") != std::string::npos) return;
    LeaveTable();
    call(hooks_.closeLoadingScreen);
    if (hooks_.showMessage)
        hooks_.showMessage("Previous match not found", "OK", hooks_.returnToLudoMenu);
}

void SocketController::onSessionMessage(const ServerText& message) {
    if (game_.matchDetails.gameMode == app::GameMode::TOURNAMENT &&
        message.text.find("Success") == std::string::npos && hooks_.showMessage) {
        hooks_.showMessage("Something went wrong", "OK", hooks_.returnToLudoMenu);
    }
}

void SocketController::onRoomDetails(const nlohmann::json& arguments) {
    // An empty predicate counts as no screen, and the details are then dropped.
    if (hooks_.privateRoomScreenExists && hooks_.privateRoomScreenExists())
        pass(hooks_.onRoomDetails, arguments);
}

void SocketController::onPendingMatches(const nlohmann::json& arguments) {
    pass(hooks_.onPendingMatches, arguments);
}

void SocketController::onJoinRequest(const nlohmann::json& arguments) {
    pass(hooks_.onJoinRequest, arguments);
}

void SocketController::onJoinApproved(const nlohmann::json& arguments) {
    pass(hooks_.onJoinApproved, arguments);
}

void SocketController::handleConnect() {
    // Read again because this runs from the queue, and the connection may have been replaced since
    // the event arrived.
    if (socketManager) socket_id = socketManager->socketId();
    if (game_.Request_show_window) getPendingMatches_send_emit();
    if (socketState == SocketState::ReConnecting) {
        // The state stays ReConnecting until player data arrives, which is what lets onPlayerData
        // close the connection message.
        RequestForMatchStatus();
    } else if (socketState == SocketState::Connecting) {
        socketState = SocketState::WaitingForOpponent;
        const app::GameMode mode = game_.matchDetails.gameMode;
        // A match found from before is resumed by its table id instead of asking for a new seat.
        // In modes other than ONLINE and TOURNAMENT nothing more is queued here.
        if (app::GlobalGameManager::isPreviousMatchTableFound) {
            RequestForMatchStatus();
        } else if (mode == app::GameMode::ONLINE || mode == app::GameMode::TOURNAMENT) {
            SendJoiningRequest();
        }
    } else {
        call(hooks_.closeConnectionMessage);
    }
}

void SocketController::StartReconnectProcedure() {
    // One procedure at a time: further disconnects queued during a run are ignored.
    if (isPreocedureRunning) return;
    platform::MainLoop::current().start(reconnectProcedure(), life_.watch());
}

platform::Routine SocketController::reconnectProcedure() {
    isPreocedureRunning = true;
    socketState = SocketState::ReConnecting;
    ReConnect();
    int counter = 0;
    while (true) {
        co_await platform::wait(kCheckInterval);
        if (connectionOpen()) break;
        // The counter is tested before it is raised, so new connections are made at checks 1, 4, 7
        // and so on up to 28. Each gets about three seconds to open before it is replaced.
        if (counter % kRecreateEvery == 0) ReConnect();
        ++counter;
        if (counter >= kGiveUpChecks) break;
    }
    // The loop ends on success or on the last check, so the connection is tested again to tell
    // them apart. On success, handleConnect carries on by asking for the match status.
    if (!connectionOpen()) {
        call(hooks_.closeConnectionMessage);
        if (hooks_.showTwoButtonMessage) {
            hooks_.showTwoButtonMessage(
                "ReConnect Attempt failed, please check your network connection", "Retry",
                [this] { StartReconnectProcedure(); }, "Cancel", hooks_.returnToLudoMenu);
        }
    }
    isPreocedureRunning = false;
}

void SocketController::stopPumps() {
    auto& loop = platform::MainLoop::current();
    loop.cancel(sendPump_);
    loop.cancel(readPump_);
}

void SocketController::closeConnection() {
    // The closed object stays in socketManager, so connectionOpen() turns false while the pointer
    // remains set.
    if (socketManager && socketManager->isOpen()) socketManager->close();
}

void SocketController::ResetConnection() {
    ResetConnection_pending();
    // Must follow the call above, which leaves the state at ReConnecting.
    socketState = SocketState::NULL_STATE;
}

// Requests not yet sent and events not yet handled are discarded. Nothing is sent or read from the
// queues until Connect() starts the pumps again.
void SocketController::ResetConnection_pending() {
    closeConnection();
    socketResponse.clear();
    socketRequest.clear();
    stopPumps();
    socketState = SocketState::ReConnecting;
}

void SocketController::SetTableId(const std::string& tableId) {
    // Two copies are kept in step: requests carry TABLE_ID, while StartUp restores it from the
    // match record.
    TABLE_ID = tableId;
    game_.matchDetails.tableId = tableId;
}

void SocketController::OnResumeGame() {
    call(hooks_.showLoadingScreen);
    // The state is read once, at the call; a change during the wait does not alter the delay.
    const double delay =
        socketState == SocketState::Game_Running ? kResumeLoadingRunning : kResumeLoadingOther;
    platform::MainLoop::current().after(
        delay, [this] { call(hooks_.closeLoadingScreen); }, life_.watch());
}

void SocketController::onTimerClock(const long long& secondsLeft) {
    platform::SceneObject* label = hooks_.timerClockLabel ? hooks_.timerClockLabel() : nullptr;
    if (!label) return;
    const long long left = secondsLeft;
    // Minutes and seconds are not padded: 125 gives "2 : 5". The warning style starts below 60, so
    // 60 is still shown normally and 59 is not.
    label->setLabel(std::to_string(left / 60) + " : " + std::to_string(left % 60));
    const bool warning = left < 60;
    label->text->color = warning ? platform::Color::hex(0xE5484D) : platform::Color::hex(0xFFFFFF);
    label->text->bold = warning;
    if (warning) {
        label->setActive(false);
        // Bound to the label's life rather than the controller's, because the callback holds a
        // bare pointer to the label.
        platform::MainLoop::current().after(
            kClockBlink, [label] { label->setActive(true); }, label->life());
    }
}

// Leaves the plain body unset, which is what makes SendSocketRequest take the JSON path.
void SocketController::queueJson(const std::string& event, const nlohmann::ordered_json& body) {
    SocketRequest request;
    request.requestDataStructure = body.dump();
    request.jsonDataToBeSend = body;
    request.emitEvent = event;
    socketRequest.push_back(std::move(request));
}

void SocketController::queuePlain(const std::string& event, const std::string& body) {
    SocketRequest request;
    request.plainDataToBeSend = body;
    request.requestDataStructure = body;
    request.emitEvent = event;
    socketRequest.push_back(std::move(request));
}

void SocketController::connect_send_userid_emit() {
    // Goes straight to the connection, ahead of anything still in the request queue.
    if (!socketManager) return;
    socketManager->emit("connnectsenduserid", connect_userdata{userId(), socket_id}.toJson());
}

namespace {
// The members every request to take a seat carries: who, which room, how many seats,
// the colour, the variant and the entry.
template <typename SeatRequest>
SeatRequest seatRequest(const std::string& userId, const app::MatchDetails& match) {
    SeatRequest body;
    body.userId = userId;
    body.roomId = match.roomId;
    body.players = std::to_string(match.numberOfPlayers);
    body.color = colorText(match.userChoosenColor);
    // This comes from the quick-mode flag, not from match.gameMode, which picks the event name and
    // the server instead.
    body.gameMode = gameModeText(match.isQuickMode);
    body.value = match.entryAmount;
    return body;
}
}  // namespace

void SocketController::SendJoiningRequest() {
    const app::MatchDetails& match = game_.matchDetails;
    auto body = seatRequest<JoiningRequestData>(userId(), match);
    // The room id also serves as the tournament id, and is filled in for ordinary rooms too.
    body.tournamentId = match.roomId;
    body.currentRound = std::to_string(match.currentTournamentRound);
    body.remainingTable = match.remainingTime;
    body.RoomType = match.RoomType;
    body.RoomTime = match.RoomTime;
    queueJson(match.gameMode == app::GameMode::TOURNAMENT ? "joinTournament" : "joinRoom",
              body.toJson());
}

void SocketController::RequestForMatchStatus() {
    // TABLE_ID must already be set, since it tells the server which match is meant.
    queueJson("userReconnect", ReconnectData{userId(), TABLE_ID}.toJson());
}

void SocketController::LeaveTable() {
    queuePlain("leftFromTable", "");
}

void SocketController::SendDiceRequest(app::DiceNumber numberToGenerate, bool isautomove) {
    DiceRequest body;
    // The enum counts from zero and the wire from one, so the enumerator with value 0 is sent as
    // 1.
    body.diceNumber = static_cast<int>(numberToGenerate) + 1;
    body.tableId = TABLE_ID;
    body.userId = userId();
    body.is_automove = isautomove;
    queueJson("diceRoll", body.toJson());
}

void SocketController::SendTokenMoveEvent(const std::string& tokenStatus, int tokenIndex,
                                          bool is_Automove) {
    TokenMoveRequest body;
    body.status = tokenStatus;
    body.tokenIndex = tokenIndex;
    body.tableId = TABLE_ID;
    body.userId = userId();
    body.isautomove = is_Automove;
    queueJson("moveToken", body.toJson());
}

void SocketController::SendMessage(const std::string& receiverId, const std::string& title,
                                   const std::string& desc) {
    SendMessageData body{userId(), receiverId, title, desc, TABLE_ID, userId()};
    queueJson("sendMessage", body.toJson());
    // Shown right after queueing, without waiting for the server.
    if (hooks_.showLocalMessage) hooks_.showLocalMessage(receiverId, title, desc);
}

void SocketController::SendCreateRoomRequest() {
    const app::MatchDetails& match = game_.matchDetails;
    RoomCreateRequestData body;
    body.players = std::to_string(match.numberOfPlayers);
    body.gameMode = gameModeText(match.isQuickMode);
    body.betValue = match.entryAmount;
    body.roomId = match.roomId;
    queueJson("createPrivateRoom", body.toJson());
}

void SocketController::GetRoomDetails(const std::string& roomId) {
    queueJson("getPrivateRoomDetails", nlohmann::ordered_json{{"tableId", roomId}});
}

void SocketController::SendPrivateRoomJoiningRequst(const std::string& tableId) {
    auto body = seatRequest<PrivateRoomJoinRequest>(userId(), game_.matchDetails);
    body.tableId = tableId;
    queueJson("joinPrivateRoom", body.toJson());
}

void SocketController::getPendingMatches_send_emit() {
    // Cleared so that later connects do not ask again until the flag is set anew.
    game_.Request_show_window = false;
    queueJson("getPendingMatches", nlohmann::ordered_json{{"userId", userId()}});
}

void SocketController::getPendingMatches_send_emit_from_playwithfriend() {
    game_.playwithfrindnotification = true;
    queueJson("getPendingMatches", nlohmann::ordered_json{{"userId", userId()}});
}

}  // namespace ludo::online
