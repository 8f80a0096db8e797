#include "core/rules/computer_choice.h"

#include <array>
#include <cstdint>

namespace ludo::core::rules {

namespace {

constexpr int kNearDistance = 7;

struct ThreatCounts {
    int kills = 0;    // opponents exactly `face` cells ahead
    int chases = 0;   // other opponents up to seven cells ahead
    int dangers = 0;  // opponents up to seven cells behind
};

// How many of the opponents' tokens that take part in captures (on the main track,
// off the safe cells) stand on each global cell. Filled once per throw; each own
// token then reads the cells around its own instead of comparing itself with every
// opponent. The cells are laid out twice round the board, so that the cells ahead
// of and behind any cell are neighbouring entries.
class OpponentCells {
  public:
    OpponentCells(const BoardState& board, int seat) {
        for (int s = 0; s < kSeatCount; ++s) {
            const SeatState& other = board.seats[static_cast<std::size_t>(s)];
            if (s == seat || !other.exists) continue;
            for (int t = 0; t < kTotalTokens; ++t) {
                // Counted without branches: which opponent is where is as good as random.
                // A token that takes no part is counted in a spare entry of its own, never
                // read; its own, so that the counts do not wait on one another.
                const int position = other.tokens[static_cast<std::size_t>(t)].currentPos;
                const bool counted = IsCapturablePos(position);
                const auto cell = static_cast<std::size_t>(TrackCell(position, other.globalValue));
                const std::size_t spare =
                    kFirstSpare + static_cast<std::size_t>(s * kTotalTokens + t);
                ++counts_[counted ? cell : spare];
                ++counts_[counted ? cell + kRound : spare];
            }
        }
    }

    // The opponents around a cell 1 ... 52 of an own token for the thrown face.
    ThreatCounts Around(int cell, int face) const {
        const auto at = static_cast<std::size_t>(cell);
        const int near = Sum(at + 1);
        const int kills = counts_[at + static_cast<std::size_t>(face)];
        return {kills, near - kills, Sum(at + kRound - kNear)};
    }

  private:
    static constexpr std::size_t kRound = kTotalGlobalPos;
    static constexpr std::size_t kNear = kNearDistance;
    static constexpr std::size_t kFirstSpare = 2 * kRound + 1;

    // Opponents on the seven entries from `first`.
    int Sum(std::size_t first) const {
        int sum = 0;
        for (std::size_t i = 0; i < kNear; ++i) sum += counts_[first + i];
        return sum;
    }

    std::array<std::uint8_t, kFirstSpare + kSeatCount * kTotalTokens> counts_{};
};

void ListTimes(TokenIndices& list, int token, int times) {
    for (int i = 0; i < times; ++i) list.push_back(token);
}

// Lists a token once per opponent it could capture, chase or be captured by.
void ListThreats(const ThreatCounts& threats, int token, bool onWinningPos,
                 MovableTokensData& data) {
    ListTimes(data.List(ActionStates::Kill), token, threats.kills);
    ListTimes(data.List(ActionStates::Chase), token, threats.chases);
    ListTimes(data.List(ActionStates::InDangerOnNormalPos), token, threats.dangers);
    if (onWinningPos)
        ListTimes(data.List(ActionStates::InDangerOnWinningPos), token, threats.dangers);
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
    const SeatState& own = board.seats[static_cast<std::size_t>(seat)];
    const OpponentCells opponents(board, seat);
    for (int t = 0; t < kTotalTokens; ++t) {
        const int position = own.tokens[static_cast<std::size_t>(t)].currentPos;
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
            ListThreats(opponents.Around(TrackCell(position, own.globalValue), face), t,
                        position == kLastTrackPos, data);
        }
    }
    return data;
}

std::optional<int> GetBestTokenToMove(const MovableTokensData& data, const BoardState& board,
                                      int seat, const ActionParameters& parameters,
                                      RandomSource& random) {
    for (int s = 0; s < static_cast<int>(ActionStates::Movables); ++s) {
        const auto state = static_cast<ActionStates>(s);
        const TokenIndices& list = data.List(state);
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
