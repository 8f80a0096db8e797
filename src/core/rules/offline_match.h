#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/rules/board_state.h"
#include "core/rules/dice_bag.h"
#include "core/rules/landing.h"
#include "core/rules/random_source.h"
#include "core/rules/turn_policy.h"

namespace ludo::core::rules {

// What one turn did.
struct TurnReport {
    int seat = 0;
    DiceNumber value = DiceNumber::ONE;
    std::optional<int> movedToken;
    LandingOutcome landing;
    bool seatFinished = false;
    bool playsAgain = false;
};

// A whole offline Classic match on the rules alone, without animation or timing:
// throws from each seat's dice bag, moves the token a policy chooses, resolves the
// landing, records finishers and passes the turn. The match ends when all but one
// player have finished.
class OfflineMatch {
  public:
    OfflineMatch(int numberOfPlayers, RandomSource& random);

    TurnReport PlayTurn(TurnPolicy& policy);

    const BoardState& board() const { return board_; }
    std::optional<int> currentPlayer() const { return currentPlayer_; }
    // Seat indices in finishing order; the last player is never added.
    const std::vector<int>& winnersList() const { return winnersList_; }
    bool isGameEnded() const { return isGameEnded_; }
    int numberOfPlayers() const { return numberOfPlayers_; }
    // The seat slots of the players in player order (player 0 is seat 0).
    const std::vector<int>& playerSeats() const { return playerSeats_; }

  private:
    void OnPlayerWin(int seat);

    RandomSource& random_;
    int numberOfPlayers_;
    BoardState board_;
    std::array<DiceBag, kSeatCount> bags_;
    std::vector<int> playerSeats_;
    std::optional<int> currentPlayer_;
    bool isfirstgame_ = true;
    bool isGameEnded_ = false;
    std::vector<int> winnersList_;
};

}  // namespace ludo::core::rules
