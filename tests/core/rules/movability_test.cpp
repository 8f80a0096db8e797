/*
 * Checks which tokens a throw can move, first for single tokens through CheckMovableToken, then
 * for a whole seat through MovableTokens. The result depends on the position, the yard flag, the
 * thrown value and, in quick mode, on whether the token is on the loop.
 */
#include "core/rules/movability.h"

#include <gtest/gtest.h>

namespace ludo::core::rules {
namespace {

struct MovableCase {
    const char* name;
    int pos;
    // Kept apart from the position: a token at 0 that is not on its yard place moves without a
    // six.
    bool onYardPlace;
    bool quick;
    bool onLoop;
    DiceNumber value;
    bool movable;
};

class Movability : public ::testing::TestWithParam<MovableCase> {};

TEST_P(Movability, FollowsTheThrowAndThePosition) {
    const MovableCase& c = GetParam();
    SeatState seat;
    seat.exists = true;
    seat.isQick = c.quick;
    // Filled by order, so the values must match the field order of TokenState: position, yard
    // flag, loop flag.
    TokenState token{c.pos, c.onYardPlace, c.onLoop};
    EXPECT_EQ(CheckMovableToken(token, seat, c.value), c.movable);
}

// Home at 57 has to be hit exactly or not reached: 51 + 6 and 52 + 5 are allowed, 52 + 6 = 58 is
// not. On the loop in quick mode, position 52 is not held to that limit and can use a six.
INSTANTIATE_TEST_SUITE_P(
    Cases, Movability,
    ::testing::Values(
        MovableCase{"YardWithSix", 0, true, false, false, DiceNumber::SIX, true},
        MovableCase{"YardWithFive", 0, true, false, false, DiceNumber::FIVE, false},
        MovableCase{"YardWithOne", 0, true, false, false, DiceNumber::ONE, false},
        MovableCase{"StartCellOfCapturedTimerToken", 0, false, false, false, DiceNumber::TWO, true},
        MovableCase{"TrackWithThree", 20, false, false, false, DiceNumber::THREE, true},
        MovableCase{"FiftyOneWithSixReachesHome", 51, false, false, false, DiceNumber::SIX, true},
        MovableCase{"FiftyTwoWithFiveReachesHome", 52, false, false, false, DiceNumber::FIVE, true},
        MovableCase{"FiftyTwoCannotUseSix", 52, false, false, false, DiceNumber::SIX, false},
        MovableCase{"FiftySixWithOne", 56, false, false, false, DiceNumber::ONE, true},
        MovableCase{"FiftySixWithTwoOvershoots", 56, false, false, false, DiceNumber::TWO, false},
        MovableCase{"HomeNeverMoves", 57, false, false, false, DiceNumber::ONE, false},
        MovableCase{"HomeNeverMovesWithSix", 57, false, false, false, DiceNumber::SIX, false},
        MovableCase{"LoopCellFiftyTwoUsesSix", 52, false, true, true, DiceNumber::SIX, true},
        MovableCase{"ColumnCellFiftyTwoInQuickModeCannotUseSix", 52, false, true, false,
                    DiceNumber::SIX, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Movability, ListsTheSeatsMovableTokensInOrder) {
    SeatState seat;
    seat.exists = true;
    seat.tokens[0] = {0, true, false};
    seat.tokens[1] = {10, false, false};
    seat.tokens[2] = {55, false, false};
    seat.tokens[3] = {57, false, false};
    // 10 + 2 and 55 + 2 = 57 both fit. With a three the second would reach 58, and a six opens the
    // yard for token 0 but is too much for token 2.
    EXPECT_EQ(MovableTokens(seat, DiceNumber::TWO), (std::vector<int>{1, 2}));
    EXPECT_EQ(MovableTokens(seat, DiceNumber::THREE), (std::vector<int>{1}));
    EXPECT_EQ(MovableTokens(seat, DiceNumber::SIX), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace ludo::core::rules
