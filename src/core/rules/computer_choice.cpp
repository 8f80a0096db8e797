#include "core/rules/computer_choice.h"

namespace ludo::core::rules {

namespace {

constexpr int kNearDistance = 7;

void ListThreats(const BoardState& board, TokenRef self, int face, MovableTokensData& data) {
    const int position = board.Token(self).currentPos;
    for (int s = 0; s < kSeatCount; ++s) {
        if (s == self.seat || !board.seats[static_cast<std::size_t>(s)].exists) continue;
        for (int t = 0; t < kTotalTokens; ++t) {
            const TokenRef other{s, t};
            if (IsOnStopPoint(board.Token(other).currentPos)) continue;
            const int ahead = GetTokenDistance(board, self, other);
            if (ahead >= 1) {
                if (ahead == face) {
                    data.List(ActionStates::Kill).push_back(self.token);
                } else if (ahead <= kNearDistance) {
                    data.List(ActionStates::Chase).push_back(self.token);
                }
            }
            const int behind = GetTokenDistance(board, other, self);
            if (behind >= 1 && behind <= kNearDistance) {
                data.List(ActionStates::InDangerOnNormalPos).push_back(self.token);
                if (position == kLastTrackPos) data.List(ActionStates::InDangerOnWinningPos).push_back(self.token);
            }
        }
    }
}

}  // namespace

int GetTokenDistance(const BoardState& board, TokenRef from, TokenRef to) {
    const int g1 = board.GetGlobalPos(from);
    const int g2 = board.GetGlobalPos(to);
    if (g1 < 1 || g2 < 1) return -1;
    return ((g2 - g1) % kTotalGlobalPos + kTotalGlobalPos) % kTotalGlobalPos;
}

MovableTokensData GetTokenStats(const BoardState& board, int seat, DiceNumber diceResult) {
    MovableTokensData data;
    const int face = FaceValue(diceResult);
    for (int t = 0; t < kTotalTokens; ++t) {
        const int position = board.Token({seat, t}).currentPos;
        if (position == 0) {
            if (diceResult == DiceNumber::SIX) {
                data.List(ActionStates::Open).push_back(t);
                data.List(ActionStates::Movables).push_back(t);
            }
        } else if (position > kLastTrackPos) {
            if (position + face > kEndPos) continue;
            data.List(ActionStates::Movables).push_back(t);
            if (position + face == kEndPos) data.List(ActionStates::Pass).push_back(t);
        } else {
            data.List(ActionStates::Movables).push_back(t);
            if (IsOnStopPoint(position + face)) {
                data.List(position == kLastTrackPos ? ActionStates::WinningTokenToSafe
                                                    : ActionStates::NormalTokenToSafe)
                    .push_back(t);
            }
            ListThreats(board, {seat, t}, face, data);
        }
    }
    return data;
}

std::optional<int> GetBestTokenToMove(const MovableTokensData& data, const BoardState& board, int seat,
                                      const ActionParameters& parameters, RandomSource& random) {
    for (int s = 0; s < static_cast<int>(ActionStates::Movables); ++s) {
        const auto state = static_cast<ActionStates>(s);
        const std::vector<int>& list = data.List(state);
        if (list.empty()) continue;
        const int roll = random.Range(0, 100);
        if (parameters.Probability(state) >= roll) {
            return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
        }
    }
    std::optional<int> best;
    int bestPos = -1;
    for (int t : data.List(ActionStates::Movables)) {
        const int position = board.Token({seat, t}).currentPos;
        if (position > bestPos) {
            best = t;
            bestPos = position;
        }
    }
    return best;
}

}  // namespace ludo::core::rules
