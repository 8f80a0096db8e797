/*
 * Holds the table that ties each socket event name to a code, a delivery mode and the function
 * that answers it. Most rows pair a reader for the payload with a member function of the match
 * handler or the socket controller; the rest go through ignored and do no work on the payload.
 * socketRoutes builds the table on its first call and findRoute searches that same table, so
 * binding and lookup cannot disagree.
 */
#include "online/socket_routes.h"

#include <algorithm>
#include <vector>

#include "online/match_event_handler.h"
#include "online/socket_controller.h"

namespace ludo::online {

// Makes a row whose function leaves the payload unread and answers with the row's own code and an
// empty second field. The code is captured by value, so the function outlives this call.
SocketRoute ignored(std::string_view event, SocketEvetns code, Delivery delivery) {
    return {event, code, delivery, [code](const nlohmann::json&) {
                return std::optional<SocketResponse>(SocketResponse{code, {}});
            }};
}

std::span<const SocketRoute> socketRoutes() {
    using enum SocketEvetns;
    using enum Delivery;
    using Match = MatchEventHandler;
    using Socket = SocketController;
    // Built once and never changed afterwards, so the span returned here and the row pointers from
    // findRoute stay valid while the program runs. The AtOnce rows all carry NULL_EVENT, which
    // means a code does not identify a row; the event name does.
    static const std::vector<SocketRoute> routes = {
        route("playerObject", PLAY_GAME, Queued, readPlayerData, &Socket::onPlayerData),
        ignored("singlePlayerObj", SINGLE_PLAYER_OBJECT, Queued),
        route("startRoundWaiting", MATCH_MAKING_COUNT_DOWN, Queued, readCountdown,
              &Match::OnMatchStartCountDownFound),
        route("rollDiceTimer", ROLL_DICE_COUNT_DOWN, Queued, readCountdown,
              &Match::OnPlayerTurnCountDownFound),
        route("diceResult", ON_DICE_RESULT_FOUND, Queued, readDiceResult,
              &Match::OnDiceResultFound),
        route("moveTokenResult", ON_TOKEN_MOVE_EVENT_FOUND, Queued, readTokenMoveResult,
              &Match::OnTokenMoveEventFound),
        route("userReconnectMsg", ON_RECONNECTED, Queued, readServerText,
              &Socket::onReconnectAnswer),
        route("sendMessage", ON_MESSAGE_FOUND, Queued, readChatMessage, &Match::OnMessageFound),
        route("getPrivateRoomDetails", ON_ROOM_DETAILS_FOUND, Queued, readArguments,
              &Socket::onRoomDetails),
        route("isBotWinner", IS_BOT_WINNER, Queued, readServerText, &Match::OnBotFound),
        ignored("onlinePlayerCount", ONLINE_PLAYER_COUNT, Queued),
        route("sessionMessage", SESSION_MESSAGE, Queued, readServerText, &Socket::onSessionMessage),
        ignored("reconnect_attempt", RECONNECT_ATTEMPT, Queued),
        route("getPendingMatches", NULL_EVENT, AtOnce, readArguments, &Socket::onPendingMatches),
        route("receiveJoinRequest", NULL_EVENT, AtOnce, readArguments, &Socket::onJoinRequest),
        route("approveJoinRequest", NULL_EVENT, AtOnce, readArguments, &Socket::onJoinApproved),
        route("roomRoundWaiting", NULL_EVENT, AtOnce, readFirstNumber, &Socket::onTimerClock),
        route("reconnect", NULL_EVENT, AtOnce, &Socket::connect_send_userid_emit),
        ignored("reconnecting", NULL_EVENT, AtOnce),
        ignored("reconnect_failed", NULL_EVENT, AtOnce),
    };
    return routes;
}

const SocketRoute* findRoute(std::string_view event) {
    const std::span<const SocketRoute> routes = socketRoutes();
    // Compares whole names, case included: "reconnect" does not match the "reconnecting" row. With
    // two rows of one name the earlier would win.
    auto it = std::find_if(routes.begin(), routes.end(),
                           [event](const SocketRoute& row) { return row.event == event; });
    return it == routes.end() ? nullptr : &*it;
}

}  // namespace ludo::online
