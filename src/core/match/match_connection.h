#pragma once

namespace ludo::core {

// The socket client as the board uses it in networked matches: the user's own throws
// and moves go out, the connection is reset when the match stops.
class MatchConnection {
  public:
    virtual ~MatchConnection() = default;
    // The board is built: the socket state becomes game running.
    virtual void SetGameRunning() = 0;
    // "diceRoll" with the face value 1 ... 6.
    virtual void SendDiceRoll(int face, bool isAutoMove) = 0;
    // "moveToken" with status "active" and the token index.
    virtual void SendMoveToken(int tokenIndex, bool isAutoMove) = 0;
    virtual void ResetConnection() = 0;
};

}  // namespace ludo::core
