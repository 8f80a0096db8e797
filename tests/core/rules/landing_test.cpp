/*
 * Checks what happens to the opponents on a cell when a token lands there. Each test places the
 * mover on its target first and then calls ResolveLanding, which reads the board as it stands
 * after the move. The outcome names the kind of landing, the opponents found and the tokens
 * captured.
 */
#include "core/rules/landing.h"

#include <gtest/gtest.h>

#include <vector>

#include "board_builder.h"

namespace ludo::core::rules {
namespace {

using test::MakeBoard;
using test::Place;

// Relative position of global cell `global` for a seat.
int RelativeOf(int seat, int global) {
    // Seats see the same cell at different positions: cell 20 is 20 - 39 + 52 = 33 for seat 1 and
    // 20 - 13 = 7 for seat 3.
    const int pos = global - StartOffsetOfSeat(seat);
    return pos < 1 ? pos + kTotalGlobalPos : pos;
}

struct CaptureCase {
    const char* name;
    int targetGlobal;
    std::vector<TokenRef> opponents;  // placed on the target cell
    LandingKind kind;
    // Compared as a list, so the order counts: by seat, then by token.
    std::vector<TokenRef> captured;
};

class CaptureRule : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureRule, CountsTheOpponentsOnTheTargetCell) {
    const CaptureCase& c = GetParam();
    BoardState board = MakeBoard();
    const TokenRef mover{0, 0};
    Place(board, mover, RelativeOf(0, c.targetGlobal));
    Place(board, {0, 1}, RelativeOf(0, c.targetGlobal));  // the mover's own token never counts
    for (const TokenRef& ref : c.opponents) Place(board, ref, RelativeOf(ref.seat, c.targetGlobal));

    const LandingOutcome outcome = ResolveLanding(board, mover);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.captured, c.captured);
    // On a safe cell the opponents are not even reported, while a blocked landing still lists
    // them.
    EXPECT_EQ(outcome.opponents.size(), c.kind == LandingKind::Safe ? 0u : c.opponents.size());
}

// The number of opponents decides: one is captured, two block, three lose one token and four are
// all captured. The cases of three list their opponents out of order, so the expected token shows
// that the lowest seat, then the lowest token, is taken, not the first one placed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureRule,
    ::testing::Values(
        CaptureCase{"Nobody", 20, {}, LandingKind::Plain, {}},
        CaptureCase{"OneIsCaptured", 20, {{3, 2}}, LandingKind::Capture, {{3, 2}}},
        CaptureCase{"TwoOfDifferentSeatsAreSafe", 20, {{1, 0}, {3, 1}}, LandingKind::Blocked, {}},
        CaptureCase{"TwoOfOneSeatAreSafe", 20, {{2, 0}, {2, 3}}, LandingKind::Blocked, {}},
        CaptureCase{"OfThreeTheLowestSeatIsCaptured",
                    20,
                    {{3, 0}, {1, 2}, {2, 1}},
                    LandingKind::Capture,
                    {{1, 2}}},
        CaptureCase{"OfThreeInOneSeatTheLowestTokenIsCaptured",
                    20,
                    {{2, 3}, {2, 1}, {2, 2}},
                    LandingKind::Capture,
                    {{2, 1}}},
        CaptureCase{"FourAreAllCaptured",
                    20,
                    {{1, 0}, {1, 1}, {3, 0}, {3, 1}},
                    LandingKind::Capture,
                    {{1, 0}, {1, 1}, {3, 0}, {3, 1}}},
        CaptureCase{"SafeStarCell", 9, {{3, 0}}, LandingKind::Safe, {}},
        CaptureCase{"OpponentStartCell", 14, {{1, 0}}, LandingKind::Safe, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureRule, HomeColumnAndHomeCaptureNothing) {
    struct Case {
        int pos;
        LandingKind kind;
    };
    // Of these positions, 1 alone shares a cell with the token of seat 3, and that cell is safe.
    // 52 and 56 are the two ends of the home column.
    for (const Case& c : {Case{52, LandingKind::HomeColumn}, Case{56, LandingKind::HomeColumn},
                          Case{57, LandingKind::Home}, Case{1, LandingKind::Safe}}) {
        BoardState board = MakeBoard();
        Place(board, {0, 0}, c.pos);
        Place(board, {3, 0}, 40);  // global 1: the start cell of seat 0
        const LandingOutcome outcome = ResolveLanding(board, {0, 0});
        EXPECT_EQ(outcome.kind, c.kind) << c.pos;
        EXPECT_TRUE(outcome.captured.empty()) << c.pos;
    }
}

TEST(CaptureRule, TokensInTheYardAndOfMissingSeatsAreNotOnTheCell) {
    BoardState board = MakeBoard({0, 2});
    Place(board, {0, 0}, 20);
    // Gives the absent seat its real offset, so its token would count as standing on cell 20 (33 +
    // 39 - 52) if the exists flag were ignored.
    board.seats[1].globalValue = StartOffsetOfSeat(1);
    Place(board, {1, 0}, RelativeOf(1, 20));  // seat 1 does not play
    Place(board, {2, 0}, 0);
    EXPECT_EQ(ResolveLanding(board, {0, 0}).kind, LandingKind::Plain);
}

}  // namespace
}  // namespace ludo::core::rules
