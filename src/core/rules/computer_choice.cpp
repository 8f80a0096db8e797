#include "core/rules/computer_choice.h"

namespace ludo::core::rules {

namespace {

constexpr int kNearDistance = 7;

// Global cells of the opponents' tokens that take part in captures: on the main track
// and off the safe cells. Found once per throw, then compared with each own token.
using ThreatCells = FixedList<int, (kSeatCount - 1) * kTotalTokens>;

ThreatCells OpponentThreatCells(const BoardState& board, int seat) {
    ThreatCells cells;
    for (int s = 0; s < kSeatCount; ++s) {
        const SeatState& other = board.seats[static_cast<std::size_t>(s)];
        if (s == seat || !other.exists) continue;
        for (const TokenState& token : other.tokens) {
            cells.push_back_if(IsCapturablePos(token.currentPos), TrackCell(token.currentPos, other.globalValue));
        }
    }
    return cells;
}

void ListTimes(TokenIndices& list, int token, int times) {
    for (int i = 0; i < times; ++i) list.push_back(token);
}

struct ThreatCounts {
    int kills = 0;    // opponents exactly `face` cells ahead
    int chases = 0;   // other opponents up to seven cells ahead
    int dangers = 0;  // opponents up to seven cells behind
};

ThreatCounts CountThreats(const ThreatCells& opponents, int cell, int face) {
    // Counted without branches: which opponent is where is as good as random.
    ThreatCounts counts;
    for (const int other : opponents) {
        const int ahead = other - cell + (other < cell ? kTotalGlobalPos : 0);  // 0 ... 51
        const bool near = static_cast<unsigned>(ahead - 1) < static_cast<unsigned>(kNearDistance);
        counts.kills += static_cast<int>(ahead == face);
        counts.chases += static_cast<int>(near && ahead != face);
        counts.dangers += static_cast<int>(ahead >= kTotalGlobalPos - kNearDistance);
    }
    return counts;
}

// Lists a token once per opponent it could capture, chase or be captured by.
void ListThreats(const ThreatCounts& threats, int token, bool onWinningPos, MovableTokensData& data) {
    ListTimes(data.List(ActionStates::Kill), token, threats.kills);
    ListTimes(data.List(ActionStates::Chase), token, threats.chases);
    ListTimes(data.List(ActionStates::InDangerOnNormalPos), token, threats.dangers);
    if (onWinningPos) ListTimes(data.List(ActionStates::InDangerOnWinningPos), token, threats.dangers);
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
    const ThreatCells opponents = OpponentThreatCells(board, seat);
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
            const int cell = GlobalPos(position, own.globalValue);
            if (cell >= 1) ListThreats(CountThreats(opponents, cell, face), t, position == kLastTrackPos, data);
        }
    }
    return data;
}

std::optional<int> GetBestTokenToMove(const MovableTokensData& data, const BoardState& board, int seat,
                                      const ActionParameters& parameters, RandomSource& random) {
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
