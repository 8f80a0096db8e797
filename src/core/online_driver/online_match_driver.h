#pragma once

#include <string>
#include <vector>

#include "core/online_driver/online_match_screens.h"
#include "online/incoming_payloads.h"
#include "online/match_event_handler.h"
#include "platform/loop/routine.h"

namespace ludo::app {
class GlobalGameManager;
}

namespace ludo::online {
class SocketController;
}

namespace ludo::platform {
class SceneObject;
}

namespace ludo::core {

class InGameManager;

// Drives a networked match from the server's events: the start, the seats' data and
// token table, the turn, the other players' throws and moves, the countdowns, chat,
// the winner, and leaving the table. The match controller is the scene's
// `InGameManager::instance`; events that arrive without one have no effect. An event whose
// arguments its route cannot read never reaches the driver. The table is left through the
// scene's `TableLeaver`.
class OnlineMatchDriver final : public online::MatchEventHandler {
  public:
    static constexpr double kLeaveDelay = 2.0;

    // Routines run on `owner` and end with it.
    OnlineMatchDriver(app::GlobalGameManager& game, online::SocketController& socket,
                      OnlineMatchScreens screens, platform::SceneObject& owner);

    // Each handler takes the record that the event's route read from its arguments.
    void OnPlayerDataFound(const online::PlayerData& data) override;
    void OnMatchStartCountDownFound(const online::Countdown& left) override;
    void OnPlayerTurnCountDownFound(const online::Countdown& left) override;
    void OnDiceResultFound(const online::DiceResult& result) override;
    void OnTokenMoveEventFound(const online::TokenMoveResult& result) override;
    void OnMessageFound(const online::ChatMessage& message) override;
    void OnBotFound(const online::ServerText& text) override;

    static std::string CheckWinnerId(const std::vector<online::PlayerObject>& players);
    static std::string GetPlayerIdWhosTurn(const std::vector<online::PlayerObject>& players);
    // Scores, lives, quick-mode gates, the Moves36 list, players who left and the token
    // table, entry by entry.
    void ReadPlayerData(const std::vector<online::PlayerObject>& players);

    // Waits 2 s, then leaves the table towards the menu's LudoMenu screen.
    void leavetablecalling();

    bool matchControllerExists() const override;

    // "isBotWinner": a server bot won. Kept for the match; nothing reads it yet.
    bool isBotWinner = false;

  private:
    InGameManager* manager() const;
    void StartMatch(const std::vector<online::PlayerObject>& players);
    bool IsValidStart(const std::vector<online::PlayerObject>& players) const;
    platform::Routine WaitAndLeaveTable();

    app::GlobalGameManager& game_;
    online::SocketController& socket_;
    OnlineMatchScreens screens_;
    platform::SceneObject& owner_;
    bool waitTimedOut_ = false;
};

}  // namespace ludo::core
