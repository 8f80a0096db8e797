/*
 * Applies what the server sends about a match to the board. OnPlayerDataFound is the main path: it
 * records a winner, starts the match once IsValidStart accepts the players, then lets
 * ReadPlayerData pass lives and scores to the seats and token positions to the match's table, and
 * finally switches the turn. Other handlers pass on countdowns, dice throws, token moves and chat,
 * dropping throws, moves and messages of the own user. The match manager is looked up anew in each
 * handler that needs it, which does nothing without one. When the wait for an opponent runs out,
 * the table is left.
 */
#include "core/online_driver/online_match_driver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/controller/global_game_manager.h"
#include "app/records/game_constant.h"
#include "core/match/in_game_manager.h"
#include "core/match/player_script.h"
#include "core/online_driver/table_leaver.h"
#include "core/rules/dice_number.h"
#include "online/chat_text.h"
#include "online/socket_controller.h"
#include "platform/log/log.h"
#include "platform/media/ui_sprites.h"
#include "platform/scene/scene_object.h"

namespace ludo::core {

namespace {

using online::PlayerObject;

constexpr int kMinSeats = 2;
constexpr int kMaxSeats = 4;

// Server numbers are wider than int: with a 32-bit int, 3000000000 becomes 2147483647 instead of
// wrapping to a negative number.
int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// The server counts one life more than the seat shows.
int shownLives(const PlayerObject& entry) {
    return clampToInt(entry.totalLifes) - 1;
}

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

OnlineMatchDriver::OnlineMatchDriver(app::GlobalGameManager& game, online::SocketController& socket,
                                     OnlineMatchScreens screens, platform::SceneObject& owner)
    : game_(game), socket_(socket), screens_(std::move(screens)), owner_(owner) {}

InGameManager* OnlineMatchDriver::manager() const {
    InGameManager* match = InGameManager::instance;
    // The instance pointer may still name a match whose object is destroyed; such a match counts
    // as none.
    return match && !match->object().destroyed() ? match : nullptr;
}

bool OnlineMatchDriver::matchControllerExists() const {
    return manager() != nullptr;
}

std::string OnlineMatchDriver::CheckWinnerId(const std::vector<PlayerObject>& players) {
    return online::winnerId(players);
}

std::string OnlineMatchDriver::GetPlayerIdWhosTurn(const std::vector<PlayerObject>& players) {
    const PlayerObject* holder = online::turnHolder(players);
    return holder ? holder->userId : "";
}

void OnlineMatchDriver::OnPlayerDataFound(const online::PlayerData& data) {
    InGameManager* match = manager();
    if (!match) return;
    const std::vector<PlayerObject>& players = data.players;

    const std::string winner = CheckWinnerId(players);
    if (!winner.empty()) {
        std::vector<std::string>& winners = game_.matchDetails.winnersList;
        // The same winner may come with several messages: the list takes the id once, while the
        // winner screen is asked for each time.
        if (std::find(winners.begin(), winners.end(), winner) == winners.end())
            winners.push_back(winner);
        match->ShowWinnerScreen();
    }

    const online::SocketState state = socket_.GetSocketState();
    // The winner above is handled whatever state the socket is in; everything below needs a
    // waiting or running table.
    if (state != online::SocketState::Game_Running &&
        state != online::SocketState::WaitingForOpponent)
        return;
    if (state == online::SocketState::WaitingForOpponent && screens_.isSearchScreenOpen &&
        screens_.isSearchScreenOpen()) {
        if (screens_.searchScreenPlayers) screens_.searchScreenPlayers(data.text);
        if (screens_.searchScreenMessage) screens_.searchScreenMessage("Waiting For Opponent");
    }
    // Before the board exists only a start can build it; a running state without a
    // board (a connection restored before the start) waits for the start as well.
    if (state == online::SocketState::WaitingForOpponent || !match->isBoardInitialised) {
        if (!online::matchStarts(players)) return;
        if (!IsValidStart(players)) {
            log::error("match start without a seat for every player, entries = " +
                       std::to_string(players.size()));
            return;
        }
        log::info("started ...");
        // IsValidStart refuses fewer than two entries, so front() exists here.
        socket_.SetTableId(players.front().tableId);
        StartMatch(players);
    }

    // The message that starts the match also fills the new board, so this has to follow
    // StartMatch, and the turn switches after the seats are up to date.
    ReadPlayerData(players);
    match->SwitchTurn(false, GetPlayerIdWhosTurn(players));
}

bool OnlineMatchDriver::IsValidStart(const std::vector<PlayerObject>& players) const {
    const auto count = static_cast<int>(players.size());
    // A table set up for 4 players does not start with 3 entries, even though 3 lies within the
    // limits.
    if (count < kMinSeats || count > kMaxSeats || count != game_.matchDetails.numberOfPlayers)
        return false;
    const std::string& ownId = game_.playerPersonalDetails.userId;
    bool ownSeat = false;
    for (const PlayerObject& entry : players) {
        if (entry.userId.empty()) return false;
        ownSeat = ownSeat || entry.userId == ownId;
    }
    return ownSeat;
}

void OnlineMatchDriver::StartMatch(const std::vector<PlayerObject>& players) {
    app::MatchDetails record = game_.matchDetails;
    record.playerDetails.clear();
    for (const PlayerObject& entry : players) {
        app::PlayerDetails player;
        player.userId = entry.userId;
        player.userName = entry.userName;
        player.mobile1 = entry.mobile1;
        player.playerLife = shownLives(entry);
        player.profileUrl = entry.image;
        player.Score = entry.Score;
        if (entry.isOneKill) player.isOneKill = *entry.isOneKill > 0;
        record.playerDetails.push_back(std::move(player));
    }
    // record is moved from here, so Init below reads the stored details instead. The manager is
    // not checked in this method: the caller must make sure one exists, as OnPlayerDataFound does.
    game_.SetMatchDetails(std::move(record));
    // The seats download their players' pictures as the board is built.
    manager()->Init(game_.matchDetails);
    call(screens_.closeSearchScreen);
}

void OnlineMatchDriver::ReadPlayerData(const std::vector<PlayerObject>& players) {
    InGameManager* match = manager();
    if (!match) return;
    const bool moves36 = match->gametype() == app::Gametype::Moves36;
    std::vector<PlayerTokenData>& rows = match->tokenPos.playerTokenPosData;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerObject& entry = players[i];
        // Seats are found by user id, while the rows of the token table go by the entry's place in
        // the list and take over its id.
        PlayerScript* seat = match->GetPlayerObject(entry.userId);
        if (seat) {
            if (entry.isOneKill) seat->SetIsOneKill(*entry.isOneKill > 0);
            log::info("Score = " + entry.Score);
            std::string scoreLine = entry.Score;
            seat->UpdateLife(shownLives(entry));
            if (moves36 && seat->IsMe()) {
                // Three cases: a missing field keeps the remaining faces, an empty text clears
                // them, and a text that cannot be decoded with the player's id keeps them as well.
                if (entry.dv) {
                    // An empty list arrives as an empty text once every dice is used.
                    if (entry.dv->empty()) {
                        seat->dicemoves.clear();
                    } else if (auto faces = online::XorDecrypt(*entry.dv, entry.userId)) {
                        seat->dicemoves = std::move(*faces);
                    }
                }
                if (entry.tdv) seat->totalDice_count = clampToInt(*entry.tdv);
                seat->update_dicemoves();
            }
            if (moves36) {
                log::info(std::string("isfirstmover = ") + (entry.isfirstmover ? "1" : "0"));
                scoreLine += entry.isfirstmover ? "\n1st Mover" : "\n2nd Mover";
            }
            if (seat->scoreText) seat->scoreText->setLabel(scoreLine);
        }
        // The row of a player who left is not updated and keeps its last positions.
        if (!entry.isActive()) {
            if (seat) seat->OnPlayerLeft();
            continue;
        }
        if (i >= rows.size()) continue;
        PlayerTokenData& row = rows[i];
        row.userId = entry.userId;
        // The row is not enlarged: with room for 4 tokens, an entry of 5 changes only the user id,
        // and an entry of 2 leaves the last two positions as they were.
        if (entry.fourToken.size() > row.tokenPos.size()) continue;
        for (std::size_t j = 0; j < entry.fourToken.size(); ++j) {
            row.tokenPos[j] = {entry.fourToken[j].tokenIndex, entry.fourToken[j].position};
        }
    }
}

void OnlineMatchDriver::OnMatchStartCountDownFound(const online::Countdown& left) {
    if (!manager() || !screens_.isSearchScreenOpen || !screens_.isSearchScreenOpen()) return;
    if (left.seconds > 0) {
        if (screens_.searchScreenRemainingTime) screens_.searchScreenRemainingTime(left.text);
        return;
    }
    if (screens_.searchScreenMessage) screens_.searchScreenMessage("Opponent waiting time out.");
    // The server may repeat the time-out; the table is left once.
    if (waitTimedOut_) return;
    waitTimedOut_ = true;
    socket_.LeaveTable();
    // The seconds are 0 or less here. Truncation drops the fraction, so -0.4 still counts as 0 and
    // gives the tournament message, while -1 goes to the plain leave below.
    if (game_.matchDetails.gameMode == app::GameMode::TOURNAMENT && std::trunc(left.seconds) == 0) {
        if (!socket_.hooks().showMessage) return;
        // The button may be pressed after the owner is gone, so the callback holds only a life
        // watch and no pointer to the driver.
        const platform::LifeWatch life = owner_.life();
        socket_.hooks().showMessage(
            "Opponent not found, but don't worry you will be considered as a winner for this "
            "round.",
            "OK", [life] {
                if (life.alive()) TableLeaver::Leave(app::MainMenuScreens::LudoMenu);
            });
        return;
    }
    leavetablecalling();
}

void OnlineMatchDriver::OnPlayerTurnCountDownFound(const online::Countdown& left) {
    InGameManager* match = manager();
    if (match && match->currentPlayer) {
        match->currentPlayer->ShowRemainingTime(static_cast<float>(left.seconds));
    }
}

void OnlineMatchDriver::OnDiceResultFound(const online::DiceResult& result) {
    InGameManager* match = manager();
    if (!match || result.userId == game_.playerPersonalDetails.userId) return;
    const std::optional<rules::DiceNumber> value = rules::DiceNumberFromFace(result.diceNumber);
    PlayerScript* seat = match->GetPlayerObject(result.userId);
    // An unknown user or a face that gives no dice number leaves the board as it is.
    if (seat && value) seat->OnDiceRollEventFound(*value);
}

void OnlineMatchDriver::OnTokenMoveEventFound(const online::TokenMoveResult& result) {
    InGameManager* match = manager();
    // The own token began its walk when the tap was handled, before the move went to the server,
    // so replaying it here could start a second walk.
    if (!match || result.userId == game_.playerPersonalDetails.userId) return;
    const std::optional<rules::DiceNumber> value = rules::DiceNumberFromFace(result.diceNum);
    PlayerScript* seat = match->GetPlayerObject(result.userId);
    if (seat && value) seat->OnTokenMoveEventFound(result.tokenIndex, *value);
}

void OnlineMatchDriver::OnMessageFound(const online::ChatMessage& message) {
    if (message.from == game_.playerPersonalDetails.userId || !screens_.showChatMessage) return;
    if (message.title == app::GameConstant::GIFT_IDENTIFIER_TEXT) {
        // Only a gift the client ships a picture for is shown.
        const auto& gifts = platform::media::sprites::kGiftNames;
        if (std::find(gifts.begin(), gifts.end(), message.desc) == gifts.end()) {
            log::info("A gift with an unknown picture was not shown");
            return;
        }
        // The text is a picture name here and is passed on unchanged; free text below goes through
        // CleanChatText.
        screens_.showChatMessage(message.from, message.to, message.title, message.desc);
        return;
    }
    screens_.showChatMessage(message.from, message.to, message.title,
                             online::CleanChatText(message.desc));
}

void OnlineMatchDriver::OnBotFound(const online::ServerText& text) {
    // The search is case-sensitive, so a text with "yes" in small letters gives false, and each
    // new message replaces the earlier answer.
    isBotWinner = text.text.find("Yes") != std::string::npos;
}

void OnlineMatchDriver::leavetablecalling() {
    owner_.startRoutine(WaitAndLeaveTable());
}

platform::Routine OnlineMatchDriver::WaitAndLeaveTable() {
    co_await platform::wait(kLeaveDelay);
    TableLeaver::Leave(app::MainMenuScreens::LudoMenu);
}

}  // namespace ludo::core
