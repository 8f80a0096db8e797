#pragma once

#include "online/incoming_payloads.h"

namespace ludo::online {

// What the match does with its server's events. The route table names these operations,
// so an event routed to the match does not compile until every handler implements it.
class MatchEventHandler {
  public:
    virtual ~MatchEventHandler() = default;

    // Whether the scene's match controller exists; "playerObject" resumes a reconnected
    // connection only then.
    virtual bool matchControllerExists() const = 0;

    virtual void OnPlayerDataFound(const PlayerData& data) = 0;
    virtual void OnMatchStartCountDownFound(const Countdown& left) = 0;
    virtual void OnPlayerTurnCountDownFound(const Countdown& left) = 0;
    virtual void OnDiceResultFound(const DiceResult& result) = 0;
    virtual void OnTokenMoveEventFound(const TokenMoveResult& result) = 0;
    virtual void OnMessageFound(const ChatMessage& message) = 0;
    virtual void OnBotFound(const ServerText& text) = 0;
};

}  // namespace ludo::online
