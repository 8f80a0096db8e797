/*
 * Forwards the board's throws, moves and state changes to the socket client, checking only that a
 * dice face is valid.
 */
#include "core/online_driver/socket_match_connection.h"

#include "core/rules/dice_number.h"
#include "online/socket_controller.h"
#include "platform/log/log.h"

namespace ludo::core {

void SocketMatchConnection::SetGameRunning() {
    socket_.SetSocketState(online::SocketState::Game_Running);
}

void SocketMatchConnection::SendDiceRoll(int face, bool isAutoMove) {
    // A face that has no DiceNumber is logged and dropped, so no dice request goes out for it.
    const std::optional<rules::DiceNumber> value = rules::DiceNumberFromFace(face);
    if (!value) {
        log::error("dice face out of range = " + std::to_string(face));
        return;
    }
    socket_.SendDiceRequest(static_cast<app::DiceNumber>(*value), isAutoMove);
}

void SocketMatchConnection::SendMoveToken(int tokenIndex, bool isAutoMove) {
    socket_.SendTokenMoveEvent("active", tokenIndex, isAutoMove);
}

void SocketMatchConnection::ResetConnection() {
    socket_.ResetConnection();
}

}  // namespace ludo::core
