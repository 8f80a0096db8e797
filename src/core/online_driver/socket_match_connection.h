#pragma once

#include "core/match/match_connection.h"

namespace ludo::online {
class SocketController;
}

namespace ludo::core {

// The board's view of the match's socket client: the user's own throws and moves go out
// through the client's request queue.
class SocketMatchConnection final : public MatchConnection {
  public:
    explicit SocketMatchConnection(online::SocketController& socket) : socket_(socket) {}

    void SetGameRunning() override;
    void SendDiceRoll(int face, bool isAutoMove) override;
    void SendMoveToken(int tokenIndex, bool isAutoMove) override;
    void ResetConnection() override;

  private:
    online::SocketController& socket_;
};

}  // namespace ludo::core
