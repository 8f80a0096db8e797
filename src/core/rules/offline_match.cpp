/*
 * Plays a match one `PlayTurn` at a time: throw, choice, walk, landing, captures, finish check,
 * then the choice of the next seat. The board, bags, winners and current player carry over between
 * calls. Bags and policy draw from the same `random_`, held by reference, so it must outlive the
 * match.
 */
#include "core/rules/offline_match.h"

#include <algorithm>

#include "core/rules/movability.h"
#include "core/rules/movement.h"
#include "core/rules/turn_order.h"

namespace ludo::core::rules {

OfflineMatch::OfflineMatch(int numberOfPlayers, RandomSource& random)
    : random_(random), numberOfPlayers_(std::clamp(numberOfPlayers, 2, kSeatCount)) {
    const std::array<bool, kSeatCount> inPlay = SeatsInPlay(numberOfPlayers_);
    for (int s = 0; s < kSeatCount; ++s) {
        SeatState& seat = board_.seats[static_cast<std::size_t>(s)];
        seat.exists = inPlay[static_cast<std::size_t>(s)];
        seat.globalValue = StartOffsetOfSeat(s);
        if (seat.exists) playerSeats_.push_back(s);
    }
    currentPlayer_ = GetNextTurn(board_, std::nullopt, isfirstgame_);
}

TurnReport OfflineMatch::PlayTurn(TurnPolicy& policy) {
    TurnReport report;
    // Once the match is over, the caller gets a default report (seat 0, value ONE) and no number
    // is drawn.
    if (isGameEnded_ || !currentPlayer_) return report;
    const int seatIndex = *currentPlayer_;
    SeatState& seat = board_.seats[static_cast<std::size_t>(seatIndex)];
    report.seat = seatIndex;
    report.value = bags_[static_cast<std::size_t>(seatIndex)].GetDiceNumber(random_);

    const SeatTokenIndices movable = MovableTokens(seat, report.value);
    if (!movable.empty())
        report.movedToken = policy.ChooseToken(board_, seatIndex, report.value, movable, random_);
    if (report.movedToken) {
        const TokenRef mover{seatIndex, *report.movedToken};
        WalkAll(board_.Token(mover), seat, report.value);
        // Landing reads the mover's position from the board, so the walk has to come first.
        report.landing = ResolveLanding(board_, mover);
        for (const TokenRef& captured : report.landing.captured) {
            ReturnCapturedToken(board_.Token(captured), false);
        }
    }

    // `isPass` is still false on the turn that brings the last token home, so a finish is reported
    // once.
    report.seatFinished = seat.AllTokensHome() && !seat.isPass;
    if (report.seatFinished) OnPlayerWin(seatIndex);
    report.playsAgain = PlaysAgain(report.value, report.landing.kind == LandingKind::Capture,
                                   report.landing.kind == LandingKind::Home, !report.movedToken,
                                   report.seatFinished);
    // After the deciding finish `currentPlayer_` keeps the seat that moved last.
    if (!isGameEnded_) {
        currentPlayer_ =
            report.playsAgain ? currentPlayer_ : GetNextTurn(board_, currentPlayer_, isfirstgame_);
        if (!currentPlayer_) isGameEnded_ = true;
    }
    return report;
}

void OfflineMatch::OnPlayerWin(int seat) {
    board_.seats[static_cast<std::size_t>(seat)].isPass = true;
    if (std::find(winnersList_.begin(), winnersList_.end(), seat) == winnersList_.end()) {
        winnersList_.push_back(seat);
    }
    // With four players the third finisher ends the match.
    if (static_cast<int>(winnersList_.size()) >= numberOfPlayers_ - 1) isGameEnded_ = true;
}

}  // namespace ludo::core::rules
